#include "warviews/InGameWarViews.h"

#include "panels/ProvinceView.h"
#include "warviews/BuildUnitView.h"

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
}

void CInGameWarViews::Update()
{
	CInGamePanels::Update();
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
}
