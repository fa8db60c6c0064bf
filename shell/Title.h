#pragma once
// The main window's title: type name, base title and the data file's path, shortened when long.
#include <string>

// Trims both strings; both empty gives the base title, else "type - base - [path]", shortened by
// ShortenTitle.
std::string ComposeTitle(const std::string& path, const std::string& typeName, const std::string& baseTitle);
// A title longer than 144 bytes (code page 936) that holds a "/" loses its folders after the first
// "/" one by one, each run replaced by one "...", until it has 80 bytes or fewer or no folder is left.
std::string ShortenTitle(const std::string& title);
