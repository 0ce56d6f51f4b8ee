/*
 * Checks the system, standard, personal and country chat lines in three ways: the text they show,
 * the text form they are written in, and the object the factory makes from their type to read them
 * back. The reading test runs in both text and binary form and compares the shown text of the two
 * objects.
 */
#include "chat/ChatLineFactory.h"
#include "chat/CountryChatLine.h"
#include "chat/StandardChatLine.h"
#include "chat/SystemChatLine.h"

#include "../metaserver/MetaserverTestSupport.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

TEST(ChatLine, TextOfEachKind)
{
	// The last argument of personal and country lines moves the star in opposite ways: true gives
	// "Ann*> hi" for a personal line, while false gives "Ann (Norland)*: hi" for a country line. A
	// country line without a country name takes the personal form.
	const struct
	{
		std::unique_ptr<CChatLine> line;
		const char* text;
	} cases[] = {
		{std::make_unique<CSystemChatLine>("hi"), "hi"},
		{std::make_unique<CStandardChatLine>("hi", ""), "hi"},
		{std::make_unique<CStandardChatLine>("hi", "Ann"), "\xA7YAnn\xA7!: hi"},
		{std::make_unique<CPersonalChatLine>("hi", "Ann", std::vector<std::string>{"Bo"}, false), "Ann> hi"},
		{std::make_unique<CPersonalChatLine>("hi", "Ann", std::vector<std::string>{}, true), "Ann*> hi"},
		{std::make_unique<CPersonalChatLine>("hi", "", std::vector<std::string>{}, true), "hi"},
		{std::make_unique<CCountryChatLine>(3, "Norland", "hi", "Ann", std::vector<std::string>{}, false), "Ann (Norland)*: hi"},
		{std::make_unique<CCountryChatLine>(3, "Norland", "hi", "Ann", std::vector<std::string>{}, true), "Ann (Norland): hi"},
		{std::make_unique<CCountryChatLine>(3, "", "hi", "Ann", std::vector<std::string>{}, true), "Ann*> hi"},
		// What other machines wrote shows no flags, symbols, icons or colours of its own.
		{std::make_unique<CStandardChatLine>("@FRA {07 \xA3tax", "Ann\xA7R"), "\xA7YAnnR\xA7!: FRA 07 tax"},
		{std::make_unique<CPersonalChatLine>("\xA7Gno", "@Ann", std::vector<std::string>{}, true), "Ann*> Gno"},
		{std::make_unique<CCountryChatLine>(3, "{01", "hi", "Ann", std::vector<std::string>{}, true), "Ann (01): hi"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.line->GetText(), c.text);
		EXPECT_EQ(c.line->Clone()->GetText(), c.text) << "a clone shows the same";
	}
}

TEST(ChatLine, TextForms)
{
	// Empty values are left out: without a user there is no user entry, and an empty list writes
	// no userslist. A filled list repeats the key, once for each name.
	EXPECT_EQ(WrittenObject(CStandardChatLine("hi", ""), false), "message=\"hi\"\n}\n");
	EXPECT_EQ(WrittenObject(CStandardChatLine("hi", "Ann"), false), "message=\"hi\"\nuser=\"Ann\"\n}\n");
	EXPECT_EQ(WrittenObject(CPersonalChatLine("hi", "Ann", {"Bo", "Cy"}, false), false),
		"message=\"hi\"\nalluserlist=no\nuser=\"Ann\"\nuserslist=\"Bo\"\nuserslist=\"Cy\"\n}\n");
	EXPECT_EQ(WrittenObject(CCountryChatLine(7, "Norland", "hi", "", {}, true), false),
		"message=\"hi\"\nalluserlist=yes\nidentity=7\nname=\"Norland\"\n}\n");
}

TEST(ChatLine, FactoryReadsEveryKindBack)
{
	const CCountryChatLine country(7, "Norland", "hi", "Ann", {"Bo"}, false);
	const CPersonalChatLine personal("hi", "Ann", {"Bo", "Cy"}, true);
	const CStandardChatLine standard("hi", "Ann");
	const CSystemChatLine system("hi");
	for (const CChatLine* written : std::initializer_list<const CChatLine*>{&country, &personal, &standard, &system})
	{
		for (bool binary : {false, true})
		{
			std::unique_ptr<CChatLine> read = CreateChatLine(written->GetType());
			ASSERT_NE(read, nullptr);
			ReadObjectFrom(WrittenObject(*written, binary), binary, *read);
			// This holds for the system line too, although another class reads it: a standard line
			// without a user shows just its message.
			EXPECT_EQ(read->GetText(), written->GetText()) << written->GetType();
		}
	}
	EXPECT_EQ(CreateChatLine(KEYWORD_SYSTEMMESSAGE)->GetType(), KEYWORD_STANDARDCHATMESSAGE)
		<< "a system line is read as a standard line without user";
	// A keyword that names no chat line gives null, so a caller has to test the result before
	// reading into it.
	EXPECT_EQ(CreateChatLine(KEYWORD_MESSAGE), nullptr);
}
