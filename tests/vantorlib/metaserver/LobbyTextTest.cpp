/*
 * Checks which user names are accepted, by length and by byte, and that longer texts are cut
 * instead of refused.
 */
#include "metaserver/LobbyText.h"

#include <gtest/gtest.h>

TEST(LobbyText, UserNames)
{
	const struct
	{
		// Of the bytes above ASCII, \xF6 passes while \xA7 and \x81 fail.
		std::string name;
		bool valid;
	} cases[] = {
		{"a", true},
		{"Anna Maria", true},
		{"J\xF6rg", true},
		{std::string(32, 'x'), true},
		{std::string(33, 'x'), false},
		{"", false},
		{"an\xA7Yna", false},
		{"tab\tbed", false},
		{"line\nbreak", false},
		{"del\x7F", false},
		{"un\x81known", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(IsValidLobbyUserName(c.name), c.valid) << c.name;
}

TEST(LobbyText, TextsAreCutToTheLimit)
{
	EXPECT_EQ(CapLobbyText(std::string(500, 'a')).size(), 500u);
	EXPECT_EQ(CapLobbyText(std::string(501, 'a')).size(), 500u);
	EXPECT_EQ(CapLobbyText("short"), "short");
}
