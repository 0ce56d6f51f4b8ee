#include "warviews/InGameWarViews.h"

#include "panels/ProvinceView.h"
#include "warviews/BuildUnitView.h"
#include "warviews/UnitPanels.h"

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
}

void CInGameWarViews::Update()
{
	if (m_UnitPanels != nullptr)
		m_UnitPanels->Update();
	CInGamePanels::Update();
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
	if (m_UnitPanels != nullptr)
		m_UnitPanels->SelectionChanged();
}
