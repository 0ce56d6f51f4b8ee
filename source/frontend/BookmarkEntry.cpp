/*
 * Shows a bookmark's name and date in a window and ties its plate to the caller's action. Without
 * a window nothing is bound.
 */
#include "frontend/BookmarkEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "rules/DateTexts.h"

CBookmarkEntry::CBookmarkEntry(CViewContext& context, const CBookmark& bookmark, std::function<void(const CBookmark&)> onClick)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "bookmark_entry")
	, m_Bookmark(bookmark)
{
	if (GetWindow() == nullptr)
		return;
	SetElementText(FindElement(*GetWindow(), "title"), m_Bookmark.GetName());
	SetElementText(FindElement(*GetWindow(), "date"), DateToLongText(m_Bookmark.GetDate()));
	// The action gets the entry's own copy of the bookmark. m_Bindings is declared after
	// m_Bookmark, so the handler goes before the bookmark does.
	m_Bindings.Bind(GetWindow()->FindButton("bookmark"), [this, onClick] { onClick(m_Bookmark); });
}

void CBookmarkEntry::DisableChoice()
{
	if (GetWindow() == nullptr)
		return;
	if (auto* plate = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("bookmark")))
		plate->Disable();
}
