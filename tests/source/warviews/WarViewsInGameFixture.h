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
		CInGameWarViews::Install();
		Start();
		Frames(2);
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}
};
