#pragma once
// The body pages of the three abutment classes for the whole-bridge view, by (kind 1, subtype).
void RegisterAbutmentBodyPages();
