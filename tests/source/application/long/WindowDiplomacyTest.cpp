// Diplomacy played in the program's window on a virtual display: as FRA on 1 January 1700 the player opens the
// diplomacy tab, shows Valdoria (first once the names are sorted backwards), asks it for military access and sends
// the request; Valdoria's acceptance turns the row into the cancelling one, the panel says what was sent, and the
// answer is among the game's news and in the message log.
#include "WindowGame.h"

TEST(WindowDiplomacy, ARequestSentFromTheDiplomacyTabIsAnswered)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string folder = home.Str() + "/";
	const std::string output = RunWindowGame(server, home,
		"# the diplomacy tab, the names sorted backwards, Valdoria's row\n"
		"10 click 984 92\n"
		"14 click 332 232\n"
		"16 click 348 254\n"
		"# military access, then send\n"
		"18 click 833 333\n"
		"22 click 800 510\n"
		"26 key Keypad +\n27 key Keypad +\n28 key Keypad +\n29 key Keypad +\n"
		"# the message log\n"
		"144 click 715 21\n"
		"150 screenshot " + folder + "answered.png\n"
		"152 close\n",
		"1700.1.1");
	EXPECT_NE(output.find("Played 152 frames"), std::string::npos) << output;
	const std::string news = ReadWindowGameFile(folder + "Kestrun/Probe/logs/game.log");
	EXPECT_NE(news.find("Valdoria has granted us military access."), std::string::npos) << news;
	CPixelImage frame;
	ASSERT_TRUE(CPixelImage::LoadPng(folder + "answered.png", frame));
	EXPECT_TRUE(MatchesReference(CropWindowGame(frame, 756, 180, 216, 360), TEST_DATA_DIR "/window_diplomacy_answered.png"));
	EXPECT_TRUE(MatchesReference(CropWindowGame(frame, 440, 588, 314, 124), TEST_DATA_DIR "/window_diplomacy_log.png"));
}
