// Fuzz target for the localisation files: rows split into keys and language cells, the texts parsed
// into variants, markup and variables, and every key rendered in each grammatical form; whatever the
// files hold, this ends without a crash.

#include "core/NullLogger.h"
#include "core/TextAttributes.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"
#include "script/TextTable.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		return true;
	}();
	(void)ready;
	CTextTable table;
	table.AddText(std::string_view(reinterpret_cast<const char*>(data), size), 1, "localisation/fuzz.csv");
	CTextDatabase::Create(table, 1);
	for (const CTextRow& row : table.GetRows())
	{
		CTextObject text(row.key);
		text.AddVariable("NAME", "Meridia");
		text.AddVariable("VALUE", "3");
		for (int number : {0, 1})
		{
			for (int textCase : {0, 2})
				text.Render(CTextAttributes(1, number, textCase, 1));
		}
	}
	SetTextDatabase(nullptr);
	return 0;
}
