#include "gamestate/BookmarkList.h"

#include "core/Log.h"
#include "script/Lexer.h"
#include "script/ScriptReader.h"

#include <memory>

namespace
{
std::unique_ptr<CBookmarkList> g_Bookmarks;

// Input that ended for good, or inside the block: the statements after it cannot be trusted. A key the bookmark
// does not know is only reported.
bool IsBrokenBookmarkBlock(const CScriptReader& reader)
{
	return reader.IsStopped() || (!reader.HadError() && !reader.GetFirstProblem().empty());
}
}

void CBookmarkList::ReadFile(CScriptReader& reader)
{
	Clear();
	while (reader.ReadStatement())
	{
		CBookmark bookmark;
		const bool block = reader.GetValueType() == TOKEN_OPEN_BRACE;
		if (block)
			bookmark.Read(reader);
		if (!block || IsBrokenBookmarkBlock(reader))
		{
			CLog("bookmarks", __LINE__, LOG_ERROR) << "Failed to read bookmarkfile." << std::endl;
			return;
		}
		m_Bookmarks.push_back(bookmark);
	}
}

CBookmarkList& GetBookmarks()
{
	if (!g_Bookmarks)
		g_Bookmarks = std::make_unique<CBookmarkList>();
	return *g_Bookmarks;
}

void DeleteBookmarks()
{
	g_Bookmarks.reset();
}
