// A war played at the top speed while the player clicks, in a seeded random order, the unit panels, the army list,
// the outliner's rows and the map's counters, and selects groups of his armies while enemy armies land among them:
// the game deletes units (lost battles, merges, disbands) in the frames between and within the clicks, and no view
// uses a deleted unit.

#include "ArmyClicksFixture.h"

namespace
{
class ArmyClicksGame : public CArmyClicksFixture
{
};
}

TEST_F(ArmyClicksGame, ClicksOnTheUnitViewsWhileAWarIsPlayedAtTheTopSpeedFindNoDeletedUnit)
{
	ASSERT_FALSE(m_State->GetActiveWars().empty()) << "the sample world's war runs at the start";
	m_State->SetSpeed(CGameState::MAX_SPEED);
	Views().GetOutliner()->Open();
	RaiseArmiesInTheOpen();
	if (HasFatalFailure())
		return;
	std::mt19937 random(161);
	const CDate start = m_State->GetDate();
	const CDate until = CDate::FromString("1805.5.4");
	int clicks = 0;
	int frames = 0;
	for (; frames < 6000 && m_State->GetDate() < until && !HasFailure(); ++frames)
	{
		if (m_Idler->IsPaused())
			m_Idler->TogglePause();
		const int kind = static_cast<int>(random() % 7);
		if (kind == 6 && random() % 3 == 0)
			Land(random);
		else if (kind >= 4)
			SelectGroup(random);
		else if (kind < 4)
		{
			const std::vector<const CGuiObject*> targets = Targets(static_cast<ETargetKind>(kind));
			if (!targets.empty() && ClickOn(targets[random() % targets.size()]))
				++clicks;
		}
		Frames(static_cast<int>(random() % 2));
	}
	EXPECT_GT(m_State->GetDate(), start);
	EXPECT_GT(clicks, 100) << "over " << frames << " steps";
}
