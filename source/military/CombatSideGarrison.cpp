/*
 * Raises an army out of a bare number of men, filling regiments from the garrison template one
 * after another until the men run out, and then enters it in the combat as a defending unit.
 */
#include "military/CombatSide.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Localise.h"

void CCombatSide::CreateGarrison(int men)
{
	CProvince* location = m_Combat->GetLocation();
	if (m_Garrison != nullptr || location == nullptr)
		return;
	CCountry* controller = location->GetController().GetCountry();
	if (controller == nullptr)
		return;
	CGameState* state = CGameState::GetInstance();
	auto* army = new CArmy();
	army->Create(state->NewUnitId());
	army->SetGarrison(true);
	army->SetName(Localise("GARRISON_UNIT"));
	controller->AddUnit(army);
	army->SetLocation(location, false);
	// From here on a second call returns at the top, so a side raises one garrison at a time.
	m_Garrison = army;
	const CBrigade* brigade = CBrigadeDatabase::GetInstance()->GetGarrisonBrigade();
	// Each regiment is offered all the men left and only what it reports is subtracted; if it kept
	// 1000, 2500 men would make 1000, 1000 and 500.
	while (men > 0)
	{
		auto* regiment = new CSubUnit();
		regiment->SetTemplate(brigade);
		regiment->Create(state->NewUnitId());
		regiment->SetName(Localise("GARRISON_BRIGADE"));
		regiment->SetCountry(controller->GetTag());
		regiment->SetStrength(CFixedPoint(men));
		army->InsertSubUnits({regiment}, CUnit::FLANK_CENTRE);
		// A template of no men would never use the garrison up.
		const int raised = regiment->GetStrengthInt();
		if (raised < 1)
			break;
		men -= raised;
	}
	m_Combat->AddDefendingUnit(army);
}
