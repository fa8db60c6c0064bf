#pragma once
// The views of the navigation nodes (registered at start).
void RegisterViews();
