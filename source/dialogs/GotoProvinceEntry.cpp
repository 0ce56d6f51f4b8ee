/*
 * Ties a "goto_entry" window to one province id; a click is only reported to the box, which acts
 * on it in its own Update, because acting destroys this row.
 */
#include "dialogs/GotoProvinceEntry.h"

#include "dialogs/GotoBox.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "map/Province.h"

CGotoProvinceEntry::CGotoProvinceEntry(CViewContext& context, CGotoBox& box, int provinceId)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "goto_entry")
	, m_Box(box)
	, m_ProvinceId(provinceId)
	, m_Listener(this, &CGotoProvinceEntry::OnClick)
{
	auto* button = GetWindow() != nullptr ? dynamic_cast<CGuiButton*>(GetWindow()->FindChild("game")) : nullptr;
	const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId);
	// Without the button or the province the row gets no label and hears no clicks, yet keeps its
	// id.
	if (button == nullptr || province == nullptr)
		return;
	button->SetText(province->GetName(), button->GetFont());
	button->Connect(&m_Listener);
}

CGotoProvinceEntry::~CGotoProvinceEntry() = default;

void CGotoProvinceEntry::OnClick()
{
	m_Box.OnRowPicked(*this);
}
