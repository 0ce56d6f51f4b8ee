#include "warviews/InGameWarViews.h"

#include "application/Idler.h"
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
	if (GetContext() != nullptr)
		m_BattleViews = std::make_unique<CBattleViews>(*GetContext());
}

void CInGameWarViews::Update()
{
	CInGamePanels::Update();
	if (m_BattleViews != nullptr)
		m_BattleViews->Update(GetContext()->GetState().GetSelection());
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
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
