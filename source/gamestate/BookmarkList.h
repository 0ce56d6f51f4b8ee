// The start dates of "bookmarks.txt", read once at start-up into one list for the game-setup screen.
#pragma once

#include "gamestate/Bookmark.h"

#include <vector>

class CScriptReader;

class CBookmarkList
{
public:
	// Replaces the list with the bookmarks of the reader, which stands at the start of the file. Each block is
	// one bookmark whatever its key; a syntax error ends the reading ("Failed to read bookmarkfile.") and keeps
	// the bookmarks before it.
	void ReadFile(CScriptReader& reader);
	void Clear() { m_Bookmarks.clear(); }

	const std::vector<CBookmark>& GetAll() const { return m_Bookmarks; }
	int GetCount() const { return static_cast<int>(m_Bookmarks.size()); }

private:
	std::vector<CBookmark> m_Bookmarks;
};

// The program's list, made empty on first use.
CBookmarkList& GetBookmarks();
// The list and its bookmarks go; the next GetBookmarks makes a new empty one.
void DeleteBookmarks();
