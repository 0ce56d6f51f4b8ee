// A running single-player game of the sample world with the real views (the war views installed), two frames drawn.
#pragma once

#include "../application/InGameFixture.h"

#include "warviews/InGameWarViews.h"

class CWarViewsInGameFixture : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		BeforeStart();
		CInGameWarViews::Install();
		Start();
		Frames(2);
	}
	// What a fixture sets up before the game starts (the input devices the in-game state takes).
	virtual void BeforeStart() {}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}
};
