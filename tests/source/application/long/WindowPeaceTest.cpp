// A peace offered from the program's window on a virtual display: as FRA on 4 March 1805, at war with the Brennish
// Crown, the player opens the diplomacy tab, chooses the Brennish Crown and its peace negotiations, offers a white
// peace and confirms it; the one offer sent is answered, and the answer reaches the player.
#include "WindowGame.h"

#include <cstddef>

namespace
{
std::size_t CountWindowPeaceLines(const std::string& text, const std::string& line)
{
	std::size_t count = 0;
	for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
		++count;
	return count;
}
}

TEST(WindowPeace, AWhitePeaceOfferedFromTheDiplomacyTabIsSentOnceAndAnswered)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string folder = home.Str() + "/";
	const std::string output = RunWindowGame(server, home,
		"# the diplomacy tab, the Brennish Crown's row, its peace negotiations\n"
		"10 click 984 92\n"
		"14 click 340 255\n"
		"18 click 833 231\n"
		"22 screenshot " + folder + "peace.png\n"
		"# white peace, confirmed\n"
		"24 click 367 317\n"
		"28 screenshot " + folder + "confirm.png\n"
		"30 click 463 413\n"
		"32 key Keypad +\n33 key Keypad +\n34 key Keypad +\n35 key Keypad +\n"
		"150 screenshot " + folder + "answer.png\n"
		"152 close\n");
	EXPECT_NE(output.find("Played 152 frames"), std::string::npos) << output;
	const std::string log = ReadWindowGameFile(folder + "Kestrun/Probe/logs/game.log");
	EXPECT_EQ(CountWindowPeaceLines(log, "Brennish Crown has rejected our terms."), 1u) << log;
	ExpectWindowGameParts(folder, {
		{"peace.png", 96, 160, 324, 222, "/window_peace_view.png"},
		{"confirm.png", 362, 282, 300, 160, "/window_peace_confirm.png"},
		{"answer.png", 342, 250, 360, 110, "/window_peace_answer.png"},
	});
}
