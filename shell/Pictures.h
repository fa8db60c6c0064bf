#pragma once
// The program's pictures, drawn when first asked for: the logo, the splash, the navigation-tree
// images and the tool-bar buttons.
#include <QIcon>
#include <QImage>

// The tool-bar button picture of a command id (16 x 15 pixels).
QIcon ToolbarIcon(int commandId);
