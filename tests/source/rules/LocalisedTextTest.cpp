/*
 * Checks how dates print and parse, and how keyed texts are filled with variables. SetUp selects
 * language 1 and builds a small text table, which supplies the month names as well as the
 * sentences, so the date tests depend on it as much as the Localise tests do. TearDown takes the
 * table away again.
 */
#include "core/Date.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

#include <gtest/gtest.h>

namespace
{
class LocalisedTextTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		// A row is a key followed by its text, and names between dollar signs are the variables to
		// bind. A key without a row comes back unchanged.
		CTextDatabase::Create("March;March;\nDecember;December;\nJanuary;January;\nENGLISH;English;\n"
							  "GREETING;Hello $NAME$;\nMEETING;$WHO$ meets $OTHER$ in $PLACE$;\n"
							  "FIVE;$A$$B$$C$$D$$E$;\nNATION;the $NAME$;\nFRA;France;\n",
			1);
	}
	void TearDown() override { SetTextDatabase(nullptr); }
};
}

TEST_F(LocalisedTextTest, DatesPrintInEveryForm)
{
	const CDate date = CDate::FromString("1805.3.12.14");
	EXPECT_EQ(date.ToString(), "1805.3.12.14");
	EXPECT_EQ(date.ToFileName(), "1805_03_12_14");
	// The leading space belongs to the long form.
	EXPECT_EQ(DateToLongText(date), " 14:00, 12 March, 1805");
	EXPECT_EQ(DateToShortText(date), "12 March, 1805");
	EXPECT_EQ(DateToDayMonthText(date), "12 March");

	// Month, day and hour are padded to two digits in file names but the year is not, so year 0
	// gives "0_01_01_00".
	const CDate yearZero(CDate::YEAR_ZERO);
	EXPECT_EQ(yearZero.ToString(), "0.1.1.0");
	EXPECT_EQ(yearZero.ToFileName(), "0_01_01_00");
}

TEST_F(LocalisedTextTest, DatesParseFromTheirDottedForm)
{
	EXPECT_EQ(CDate::FromString("1805.3.12").ToString(), "1805.3.12.0");
	EXPECT_EQ(CDate::FromString("1805.3.12.23").ToString(), "1805.3.12.23");
	// An hour left out reads as 0, so the two counts differ by 23 - 0 = 23.
	EXPECT_EQ(CDate::FromString("1805.3.12.23").GetHours() - CDate::FromString("1805.3.12").GetHours(), 23);
	CDate date(0);
	date.SetFromString("1700.1.1");
	EXPECT_EQ(date, CDate::FromString("1700.1.1"));

	// The null date stands for "never": 1 January of year 1.
	EXPECT_EQ(CDate::InitNull().ToString(), "1.1.1.0");
	EXPECT_EQ(CDate::InitNull().GetHours(), CDate::YEAR_ZERO + CDate::HOURS_PER_YEAR);
	EXPECT_EQ(DateToShortText(CDate::InitNull()), "1 January, 1");

	// No leap days: the day after 31 December is 1 January of the next year.
	CDate newYear = CDate::FromString("1804.12.31");
	newYear.AddHours(CDate::HOURS_PER_DAY);
	EXPECT_EQ(newYear.ToString(), "1805.1.1.0");
	// 1804 divides by four, so a calendar with leap days would give 29 February here.
	CDate february = CDate::FromString("1804.2.28");
	february.AddHours(CDate::HOURS_PER_DAY);
	EXPECT_EQ(DateToDayMonthText(february), "1 March");
}

TEST_F(LocalisedTextTest, LocaliseBindsVariablesInOrder)
{
	EXPECT_EQ(Localise("FRA"), "France");
	EXPECT_EQ(LocaliseKey("UNKNOWN_KEY"), "UNKNOWN_KEY");
	EXPECT_EQ(LocaliseLanguageName(1), "English");
	EXPECT_EQ(Localise1("GREETING", "NAME", "Anne"), "Hello Anne");
	EXPECT_EQ(Localise1Chars("GREETING", "NAME", "Bo"), "Hello Bo");
	EXPECT_EQ(Localise1Key(std::string("GREETING"), "NAME", "Cy"), "Hello Cy");
	// A CTextObject is looked up before it is bound, so "FRA" becomes "France"; a plain string
	// such as "Anne" goes in as it is.
	EXPECT_EQ(Localise1Text("NATION", "NAME", CTextObject("FRA")), "the France");
	EXPECT_EQ(Localise3("MEETING", "WHO", "Anne", "OTHER", "Bo", "PLACE", "Paris"), "Anne meets Bo in Paris");
	EXPECT_EQ(Localise3Mixed("MEETING", "WHO", "Anne", "OTHER", "Bo", "PLACE", CTextObject("FRA")),
		"Anne meets Bo in France");
	// When a name is bound twice the first binding wins.
	EXPECT_EQ(Localise2Mixed("NATION", "NAME", "first", "NAME", CTextObject("FRA")), "the first");
	EXPECT_EQ(Localise5("FIVE", "A", "1", "B", "2", "C", "3", "D", "4", "E", "5"), "12345");
	EXPECT_EQ(Localise5Key(std::string("FIVE"), "A", "5", "B", "4", "C", "3", "D", "2", "E", "1"), "54321");
}
