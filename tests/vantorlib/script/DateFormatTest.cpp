/*
 * Checks that a date turned into text takes its month and weekday names from the text database, in
 * the language column the caller picked.
 */
#include "script/TextDatabase.h"
#include "script/TextDateNames.h"

#include <gtest/gtest.h>

TEST(DateFormat, ShowsMonthAndWeekdayNamesInTheChosenLanguage)
{
	CTextDatabase::Create("#CODE;ENGLISH;FRENCH;GERMAN;x\n"
						  "November;November;novembre;November;x\n"
						  "Nov;Nov;nov;Nov;x\n"
						  "Monday;Monday;lundi;Montag;x\n"
						  "Mon;Mon;lun;Mo;x\n",
		2);
	const CDate date = CDate::FromString("1444.11.11.7");
	const CTextDateNames french(CTextAttributes(2, 0, 0, 0));
	// Plain spaces in the pattern are dropped, a lone w writes one, and dws and mws pick the short
	// names.
	EXPECT_EQ(date.Format("dw  d , mw y", french), "lundi11,novembre1444");
	EXPECT_EQ(date.Format("dws w d w mws w y", french), "lun 11 nov 1444");
	EXPECT_EQ(date.ToLongText(french), " 7:00, 11 novembre, 1444");
	EXPECT_EQ(date.ToShortText(french), "11 novembre, 1444");
	EXPECT_EQ(date.ToDayMonthText(french), "11 novembre");
	SetTextDatabase(nullptr);
}
