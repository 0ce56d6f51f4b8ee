/*
 * Ties a caption and a click callback to the row's single button, and enables that button by the
 * derived row's IsAvailable.
 */
#include "dialogs/RightClickEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"

CRightClickEntry::CRightClickEntry(CViewContext& context, const std::string& caption)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), WINDOW_TYPE)
	, m_Context(context)
	, m_Listener(this, &CRightClickEntry::OnClick)
{
	if (CGuiButton* button = GetButton())
	{
		button->SetText(caption, button->GetFont());
		// OnClick is virtual, so the click reaches the derived row's action; an override must call
		// the base version for the row to count as used.
		button->Connect(&m_Listener);
	}
}

CRightClickEntry::~CRightClickEntry() = default;

CGuiButton* CRightClickEntry::GetButton() const
{
	return GetWindow() != nullptr ? dynamic_cast<CGuiButton*>(GetWindow()->FindChild("button")) : nullptr;
}

void CRightClickEntry::Refresh()
{
	CGuiButton* button = GetButton();
	if (button == nullptr)
		return;
	if (IsAvailable())
		button->Enable();
	else
		button->Disable();
}
