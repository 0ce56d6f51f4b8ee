#include "warviews/InGameWarViews.h"

#include "application/Idler.h"
#include "dialogs/ViewContext.h"
#include "warviews/BattleViews.h"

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
