// Reading asset files, the engine's own tree format for meshes, skeletons, locators and animations.
//
// An asset file is a tree of named nodes with typed properties, in a text form or a binary form; the first four
// bytes tell them apart ("@@b@" is the binary form) and are not part of the content.
//
// Text form, line by line (bytes below 33 and above 126 before a line are skipped):
//   # a comment
//   [object            one bracket: a node at the top; two: a child of the last top node; and so on
//   name f 3 1.5 2.5   a property of the newest deepest node: name, a space, the type letter f, i or s,
//   tri i 2 0 1        the count and the values, which may run on over the following lines; missing
//   shader s 1 "Plain" numbers read as 0, strings are quoted with \" \\ and \ before a line break escaped
// Binary form, records one after another: a node is n bytes "[" (depth n - 1), the name and a NUL; a property is
// "!", a length byte L, L bytes of name, the type byte f, i or s, a 32-bit little-endian count and the values
// (32-bit little-endian floats or integers; a string is its 32-bit length, NUL included, and its bytes).
//
// Asset files come from mods: every count and length is checked against the bytes left, and a file that claims
// more than it holds is refused whole with one log line naming it.
#pragma once

#include <cstddef>
#include <string>

class CAssetNode;

// Adds the nodes and properties of the file (a path of the virtual file tree) to the root. A missing or refused
// file is logged and leaves the root as it was; false then.
bool LoadAssetFile(const std::string& fileName, CAssetNode& root);
// The same for the bytes of a file; error says why a file is refused.
bool ParseAssetFile(const char* bytes, size_t size, CAssetNode& root, std::string& error);
