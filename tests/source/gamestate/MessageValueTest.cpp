/*
 * Checks what a message knows of itself and what can be done with it: its place, its log text,
 * going to its place or unit, and the icon that stands for it. Messages are built from types read
 * beforehand, and the main-loop state m_Idler records where the view went, which unit was shown
 * and which popups opened. Icons measure their age by the game state's date, so the tests move
 * that date.
 */
#include "MessageTestSupport.h"

#include "gamestate/MessageIcon.h"
#include "script/Id.h"
#include "script/IdRegistry.h"

// A province given with the message goes first. Without one, KES and GBR give 5: KES has no
// capital, so the second country's is taken.
TEST_F(CMessageTest, AMessageWithoutAProvinceLiesInTheCapitalOfItsFirstCountryElseItsSecond)
{
	ReadTypes("NEWS = { }");
	struct
	{
		const char* first;
		const char* second;
		// Here -1 means that no province is given, and in location that the message has no place.
		int province;
		int location;
	} cases[] = {
		{"FRA", "GBR", 2, 2},
		{"FRA", "GBR", -1, 3},
		{"XXX", "GBR", -1, 5},
		{"---", "GBR", -1, 5},
		// A country without a capital holds the map's placeholder province, which is no place.
		{"KES", "GBR", -1, 5},
		{"KES", "---", -1, -1},
		{"XXX", "---", -1, -1},
	};
	for (const auto& c : cases)
	{
		const CMessageValue message = News("NEWS", c.first, c.province >= 0 ? Province(c.province) : nullptr, c.second);
		const CProvince* location = message.GetProvince();
		EXPECT_EQ(location != nullptr ? location->GetId() : -1, c.location) << c.first << " " << c.second;
	}
}

// The Part's log text: the long date, a blank, the type's "_LOG" text with the message's values.
TEST_F(CMessageTest, TheLogTextIsTheDateAndTheTypesTextWithTheValues)
{
	ReadTypes("NEWS = { }\nBANKRUPT = { }\nNOTEXT = { }");
	m_State->SetDate(CDate(CDate::FromString("1805.3.4").GetHours() + 9));
	CCountry* france = Tag("FRA").GetCountry();
	const CMessageValue bankrupt(m_Handler->GetMessageType("BANKRUPT"), france->GetMessageParameters(), Tag("---"), 0,
		nullptr, Tag("---"), 0, "");
	EXPECT_EQ(bankrupt.GetLogText(), " 9:00, 4 March, 1805 Frankmark has gone bankrupt.");

	// A value that is a key gives its text; other values stand as they are, markup and all.
	CMessageParameterList parameters;
	// A value put into the text is not searched for keys again, so this $PROV$ stays as written.
	// The text's own $PROV$ has no parameter and gives the NO_TEXT_FOR_KEY note.
	parameters.Add("COUNTRY", "$PROV$ \xA7Yof old\xA7!");
	parameters.Add("EVENT", "GLORY");
	const CMessageValue news(m_Handler->GetMessageType("NEWS"), parameters, Tag("FRA"), 0, nullptr, Tag("---"), 0, "");
	EXPECT_EQ(news.GetLogText(), " 9:00, 4 March, 1805 $PROV$ \xA7Yof old\xA7! hears of Glory and honour in "
								 "NO_TEXT_FOR_KEY PROV.");
	// A type without a text shows its key.
	const CMessageValue bare(m_Handler->GetMessageType("NOTEXT"), parameters, Tag("FRA"), 0, nullptr, Tag("---"), 0, "");
	EXPECT_EQ(bare.GetLogText(), " 9:00, 4 March, 1805 NOTEXT_LOG");
}

TEST_F(CMessageTest, GoingToAMessageCentresOnItsPlaceWhenItHasOne)
{
	ReadTypes("NEWS = { }");
	EXPECT_TRUE(GotoMessageLocation(News("NEWS", "FRA", Province(2))));
	EXPECT_TRUE(GotoMessageLocation(News("NEWS", "XXX", nullptr, "GBR")));
	// A message without a place also returns true but centres nothing, so two provinces are
	// recorded for three calls.
	EXPECT_TRUE(GotoMessageLocation(News("NEWS", "KES")));
	EXPECT_EQ(m_Idler.centred, (std::vector<int>{2, 5}));
}

TEST_F(CMessageTest, GoingToAMessagesUnitSelectsItWhileItExists)
{
	ReadTypes("NEWS = { }");
	InitIds(0, 1);
	CId unit;
	unit.Create(CIdPair(30, 7));
	const auto about = [this](const CIdPair& pair) {
		return CMessageValue(m_Handler->GetMessageType("NEWS"), CMessageParameterList(), Tag("FRA"), 0, nullptr,
			Tag("---"), 0, "", pair);
	};
	// The result is false in all four cases, so the record below is what shows that just the
	// registered unit was selected.
	EXPECT_FALSE(GotoMessageUnit(about(CIdPair(30, 7))));
	EXPECT_FALSE(GotoMessageUnit(about(CIdPair(30, 8))));
	EXPECT_FALSE(GotoMessageUnit(about(CIdPair(CMessageValue::NO_UNIT_TYPE, 7))));
	EXPECT_FALSE(GotoMessageUnit(about(CIdPair())));
	EXPECT_EQ(m_Idler.unitsShown, (std::vector<CId*>{&unit}));
	// The local id leaves the registry before the registry is shut down.
	unit.Unregister();
	ShutdownIds();
}

TEST_F(CMessageTest, AnIconLivesNinetyDaysUnlessOpenedOrDismissed)
{
	ReadTypes("NEWS = { icon = yes categories = cat_trade }");
	m_Handler->DisplayMessage(News("NEWS"));
	ASSERT_EQ(m_Idler.icons.size(), 1u);
	CMessageIcon& icon = *m_Idler.icons.front();
	EXPECT_STREQ(icon.GetIconGroup(), "diplo");
	// The category's own frame for cat_trade is 4; the button shows the one after it.
	EXPECT_EQ(icon.GetButtonFrame(), 5);
	EXPECT_EQ(icon.GetTooltip(), " 9:00, 1 January, 1805 Frankmark hears of Glory and honour in Calvaran.");

	// A frame of the icon bar for this icon: its step, then the question.
	const auto frame = [&icon] {
		icon.AdvanceFrame();
		return icon.IsActive();
	};
	const CDate made = m_State->GetDate();
	// The last hour of the lifetime still counts as alive; one hour more ends it.
	m_State->SetDate(CDate(made.GetHours() + CMessageIcon::LIFETIME_HOURS));
	EXPECT_TRUE(frame());
	m_State->SetDate(CDate(made.GetHours() + CMessageIcon::LIFETIME_HOURS + 1));
	EXPECT_FALSE(frame());
	// Turning the date back does not revive the icon: expiry is remembered, not worked out anew
	// from the date.
	m_State->SetDate(made);
	EXPECT_FALSE(frame()) << "an expired icon stays gone";

	CMessageIcon opened(News("NEWS"), CMessageAction());
	opened.Open();
	EXPECT_FALSE(opened.IsActive());
	EXPECT_EQ(m_Idler.messagePopups, (std::vector<std::string>{"NEWS"}));
	CMessageIcon dismissed(News("NEWS"), CMessageAction());
	dismissed.Dismiss();
	EXPECT_FALSE(dismissed.IsActive());
	// Dismissing opens no popup, so the one from the opened icon remains the only one.
	EXPECT_EQ(m_Idler.messagePopups.size(), 1u);
}

// The player is FRA. The first country is taken if it exists and is not the player's, then the
// second, and failing both the player's own flag: XXX and KES give @KES, two empty tags give @FRA.
TEST_F(CMessageTest, AnIconShowsTheFlagOfTheOtherCountryOfTheNews)
{
	ReadTypes("NEWS = { icon = yes }");
	struct
	{
		const char* first;
		const char* second;
		const char* flag;
	} cases[] = {
		{"GBR", "FRA", "@GBR"},
		{"FRA", "GBR", "@GBR"},
		{"FRA", "---", "@FRA"},
		{"---", "---", "@FRA"},
		{"XXX", "KES", "@KES"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CMessageIcon(News("NEWS", c.first, nullptr, c.second), CMessageAction()).GetFlagText(), c.flag)
			<< c.first << " " << c.second;
}
