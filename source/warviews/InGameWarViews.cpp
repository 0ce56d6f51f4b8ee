#include "warviews/InGameWarViews.h"

#include "panels/ProvinceView.h"
#include "warviews/BuildUnitView.h"
#include "warviews/UnitPanels.h"
#include "application/Idler.h"
#include "dialogs/Dialog.h"
#include "dialogs/ViewContext.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "warviews/BattleViews.h"
#include "warviews/EndOfLandCombatPopup.h"
#include "warviews/EndOfNavalCombatPopup.h"

CInGameWarViews::CInGameWarViews() = default;

CInGameWarViews::~CInGameWarViews() = default;

void CInGameWarViews::Install()
{
	CInGamePanels::Install();
	CInGameViews::SetMaker([] { return std::make_unique<CInGameWarViews>(); });
}

void CInGameWarViews::Create(CIdler& state)
{
	CInGamePanels::Create(state);
	if (CProvinceView* panel = GetProvinceView())
		panel->SetUnitPageMaker([](CProvinceView& owner, CFixedWindow* window) {
			return std::make_unique<CBuildUnitView>(owner, window);
		});
	if (GetContext() != nullptr)
		m_UnitPanels = std::make_unique<CUnitPanels>(*GetContext());
	if (GetContext() != nullptr)
		m_BattleViews = std::make_unique<CBattleViews>(*GetContext());
}

void CInGameWarViews::Update()
{
	if (m_UnitPanels != nullptr)
	{
		const int shown = m_UnitPanels->CountShownPanels();
		m_UnitPanels->Update();
		// Unit panels that come up stay under the dialogs open over the map, the battle reports among them.
		if (m_UnitPanels->CountShownPanels() > shown)
			RaiseDialogs();
	}
	CInGamePanels::Update();
	if (m_BattleViews != nullptr)
		m_BattleViews->Update(GetContext()->GetState().GetSelection());
}

void CInGameWarViews::RaiseDialogs()
{
	for (const auto& popup : GetContext()->GetPopups())
	{
		if (auto* dialog = dynamic_cast<CDialog*>(popup.get()); dialog != nullptr && dialog->IsActive())
			dialog->BringToFront();
	}
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
	if (m_UnitPanels != nullptr)
		m_UnitPanels->SelectionChanged();
	if (m_BattleViews != nullptr)
		m_BattleViews->SelectionChanged(GetContext()->GetState().GetSelection());
}

void CInGameWarViews::ShowProvince(int provinceId)
{
	CInGamePanels::ShowProvince(provinceId);
	if (m_BattleViews != nullptr)
		m_BattleViews->ProvinceClicked(provinceId);
}

bool CInGameWarViews::ShowCombatReport(const CMessageValue& message)
{
	CViewContext* context = GetContext();
	if (context == nullptr || message.GetType() == nullptr)
		return false;
	const std::string& type = message.GetType()->GetName();
	if (type == "LANDBATTLEOVER")
		context->AddPopup(std::make_unique<CEndOfLandCombatPopup>(*context, message));
	else if (type == "NAVALBATTLEOVER")
		context->AddPopup(std::make_unique<CEndOfNavalCombatPopup>(*context, message));
	else
		return false;
	return true;
}

void CInGameWarViews::OpenReorganisation(CUnit& first, CUnit& second)
{
	if (m_UnitPanels != nullptr)
		m_UnitPanels->OpenReorg(first, second);
}
