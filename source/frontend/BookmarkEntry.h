// A start date in the game-setup screen's list: the bookmark's name and date on a plate that chooses it.
#pragma once

#include "frontend/ControlBindings.h"
#include "gamestate/Bookmark.h"
#include "gui/WindowHandle.h"

#include <functional>

class CViewContext;

class CBookmarkEntry : public CWindowHandle
{
public:
	// The click of the plate hands the bookmark to the action.
	CBookmarkEntry(CViewContext& context, const CBookmark& bookmark, std::function<void(const CBookmark&)> onClick);

	const CBookmark& GetBookmark() const { return m_Bookmark; }
	// A client only sees the host's choice: its plate is disabled.
	void DisableChoice();

private:
	CBookmark m_Bookmark;
	CControlBindings m_Bindings;
};
