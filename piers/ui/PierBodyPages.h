#pragma once
// The body pages of the three pier classes for the whole-bridge view, by (kind 2, subtype).
void RegisterPierBodyPages();
