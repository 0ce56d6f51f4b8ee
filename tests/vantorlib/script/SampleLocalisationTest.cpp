#include "CapturedLog.h"

#include "core/LogChannels.h"
#include "script/TextDatabase.h"
#include "script/TextDateNames.h"
#include "script/TextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
	// Builds the table from the game's own localisation folder.
	void LoadSampleLocalisation(int language)
	{
		CTextTable table;
		for (const auto& file : std::filesystem::directory_iterator(std::string(TALVORA_DATA_DIR) + "/localisation"))
		{
			std::ifstream in(file.path(), std::ios::binary);
			std::ostringstream text;
			text << in.rdbuf();
			table.AddText(text.str(), language, file.path().filename().string());
		}
		CTextDatabase::Create(table, language);
	}
}

TEST(SampleLocalisation, NamesEveryMonthAndWeekdayInEveryLanguage)
{
	for (int language = 1; language <= 13; ++language)
	{
		const CCapturedLog log;
		LoadSampleLocalisation(language);
		// Only the heading and the closing line: no warning.
		EXPECT_EQ(log.On(LOG_TEXT_WARNINGS).size(), 2u) << language;
		CDate date = CDate::FromString("1700.1.1");
		for (int day = 0; day < 365; ++day, date.AddHours(CDate::HOURS_PER_DAY))
		{
			for (bool shortName : {false, true})
			{
				EXPECT_NE(GetTextDatabase()->Find(date.GetMonthNameKey(shortName)), nullptr) << date.ToString();
				EXPECT_NE(GetTextDatabase()->Find(date.GetWeekdayNameKey(shortName)), nullptr) << date.ToString();
			}
		}
		for (const char* key : {"ENGLISH_SUPPORTED", "LOADING_SOUNDS", "CREATING_CHKSUM", "OOS_TITLE"})
		{
			EXPECT_NE(GetTextDatabase()->Find(key), nullptr) << key;
		}
	}
	const CTextDateNames names(CTextAttributes(1, 0, 0, 0));
	EXPECT_EQ(CDate::FromString("1805.3.4").Format("mw w y", names), "March 1805");
	EXPECT_EQ(CDate::FromString("1805.9.4").Format("mws", names), "Sep");
	SetTextDatabase(nullptr);
}

// A ";" inside a text splits it: the language's column then holds only the words before it. Every row holds its
// key, one text for each of the thirteen languages and the closing "x".
TEST(SampleLocalisation, EveryRowHoldsOneTextPerLanguage)
{
	int rows = 0;
	for (const auto& file : std::filesystem::directory_iterator(std::string(TALVORA_DATA_DIR) + "/localisation"))
	{
		std::ifstream in(file.path(), std::ios::binary);
		std::string line;
		for (int number = 1; std::getline(in, line); ++number)
		{
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (line.empty() || line.front() == '#')
				continue;
			++rows;
			EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 14)
				<< file.path().filename().string() << ", line " << number << ": " << line.substr(0, line.find(';'));
		}
	}
	EXPECT_GT(rows, 1000);
}
