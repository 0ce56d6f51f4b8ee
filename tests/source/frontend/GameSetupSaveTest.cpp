// Saved games chosen on the game-setup screen: the newest first, played on from its date, and one that fails the
// whole-file check, which changes nothing.

#include "GameSetupPlayFixture.h"

namespace
{
class GameSetupSaveTest : public CGameSetupPlayFixture
{
};
}

TEST_F(GameSetupSaveTest, TheNewestSavedGameGoesOnFromItsDate)
{
	CGameState* state = CGameState::GetInstance();
	WriteSave("older");
	state->SetDate(CDate::FromString("1805.6.1"));
	ReloadHistory(false, false);
	state->SetPlayerTag(Tag("GBR"));
	WriteSave("newest");
	state->SetPlayerTag(CCountryTag());
	ReloadHistory(false, true);
	const auto now = std::filesystem::file_time_type::clock::now();
	std::filesystem::last_write_time(SaveFolder() / "older.vrn", now - std::chrono::hours(2));
	std::filesystem::last_write_time(SaveFolder() / "newest.vrn", now - std::chrono::hours(1));

	Start();
	CGameSetup& setup = OpenFromMenu();
	ASSERT_EQ(setup.GetSaveEntries().size(), 2u);
	CSaveGameEntry& newest = *setup.GetSaveEntries().front();
	EXPECT_EQ(newest.GetFileName(), "newest.vrn");
	EXPECT_EQ(newest.GetTag(), Tag("GBR"));
	EXPECT_EQ(newest.GetDate(), CDate::FromString("1805.6.1"));
	newest.GetCheckBox()->Check();
	RunCommands();
	Frame();
	EXPECT_EQ(state->GetDate(), CDate::FromString("1805.6.1")) << "the frame after the choice loads the save";
	// The save's country is asked for by a command, which runs at the next frame.
	Frame();
	EXPECT_EQ(state->GetPlayerTag(), Tag("GBR")) << "the save's country is chosen";
	EXPECT_EQ(setup.GetSaveName(), "newest.vrn");
	PlayAndLaunch(setup);
	PlayUntil(CDate::FromString("1805.6.10"));
	EXPECT_GE(state->GetDate(), CDate::FromString("1805.6.10"));
	EXPECT_EQ(state->GetPlayerTag(), Tag("GBR"));
}

TEST_F(GameSetupSaveTest, ASaveThatFailsItsCheckLeavesTheScreenAsItWas)
{
	std::filesystem::create_directories(SaveFolder());
	std::ofstream(SaveFolder() / "broken.vrn") << "date=\"1790.1.1\"\nplayer=\"FRA\"\nprovinces = { 1 = {\n";
	Start();
	CGameSetup& setup = OpenFromMenu();
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	CSaveGameEntry& broken = *setup.GetSaveEntries().front();
	EXPECT_EQ(broken.GetDate(), CDate::FromString("1790.1.1")) << "the header is still read";
	const CDate before = CGameState::GetInstance()->GetDate();
	broken.GetCheckBox()->Check();
	RunCommands();
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), before);
	EXPECT_FALSE(broken.IsChecked());
	EXPECT_TRUE(setup.GetSaveName().empty());
	EXPECT_EQ(m_Idler->GetContext()->GetPopups().size(), 1u) << "the error is shown";
}

// A click on a save's row, not only on its check box, chooses it; the next click on it keeps the choice.
TEST_F(GameSetupSaveTest, AClickOnASavesRowChoosesIt)
{
	WriteSave("played");
	Start();
	CGameSetup& setup = OpenFromMenu();
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	CSaveGameEntry& entry = *setup.GetSaveEntries().front();
	ASSERT_NE(entry.GetWindow(), nullptr);
	auto* plate = dynamic_cast<CGuiButton*>(entry.GetWindow()->FindButton("save_entry_plate"));
	ASSERT_NE(plate, nullptr);
	Click(plate, SPoint{120, 10});
	EXPECT_TRUE(entry.IsChecked());
	RunCommands();
	Click(plate, SPoint{120, 10});
	EXPECT_TRUE(entry.IsChecked()) << "a second click does not take the choice back";
}
