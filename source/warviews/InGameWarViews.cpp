#include "warviews/InGameWarViews.h"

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
}

void CInGameWarViews::Update()
{
	CInGamePanels::Update();
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
}
