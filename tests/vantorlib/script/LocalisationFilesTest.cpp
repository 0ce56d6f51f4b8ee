#include "script/LocalisationFiles.h"

#include <gtest/gtest.h>

TEST(LocalisationFiles, ModFilesReplaceBaseFilesOfTheSameName)
{
	const std::vector<std::string> base = {"calendar.csv", "interface.csv"};
	const std::vector<std::string> mod = {"interface.csv", "extra.csv"};
	using Paths = std::vector<std::string>;
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_BASE),
		(Paths{"localisation/calendar.csv", "localisation/interface.csv"}));
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_MOD),
		(Paths{"mod/m/localisation/interface.csv", "mod/m/localisation/extra.csv"}));
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_BOTH),
		(Paths{"localisation/calendar.csv", "mod/m/localisation/interface.csv", "mod/m/localisation/extra.csv"}));
}
