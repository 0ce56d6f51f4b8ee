// A fixture with the sample world's databases loaded and its new game set up, as start-up does.
#pragma once

#include "application/GameDatabases.h"
#include "gamestate/GameState.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include "MountedFolder.h"

#include <gtest/gtest.h>

class CSampleGameTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
		LoadDefines();
		LoadGameDatabases();
		InitGameState();
	}

	void TearDown() override
	{
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
};
