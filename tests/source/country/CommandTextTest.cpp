/*
 * Checks the text and binary forms of country and province commands in the world that
 * CCommandWorld builds. One test writes commands, reads them back and compares the texts; the
 * other reads hand-written texts and asks IsValid. Nothing is posted to the session, so reading,
 * writing and validation are tested here, not the effect on a country. Both tests first give FRA
 * province 1.
 */
#include "CommandWorld.h"

#include "RaisedUnits.h"

#include "country/BuildUnitCommand.h"
#include "country/CancelLoanCommand.h"
#include "country/CancelUnitCommand.h"
#include "country/ChangeIdeaCommand.h"
#include "country/ChangeProvinceCapitalNameCommand.h"
#include "country/ChangeProvinceNameCommand.h"
#include "country/ConquerCommand.h"
#include "country/ConstructBuildingCommand.h"
#include "country/CreateUnitCommand.h"
#include "country/DestroyBuildingCommand.h"
#include "country/ExtendLoanCommand.h"
#include "country/GoBankruptCommand.h"
#include "country/PayLoanCommand.h"
#include "country/SetRallyPointCommand.h"
#include "country/TakeBankLoanCommand.h"
#include "military/Army.h"
#include "military/Navy.h"

#include <functional>

namespace
{
class CommandTextTest : public CCommandWorld
{
protected:
	// A command of the text, read as another machine reads it.
	static std::unique_ptr<CCommand> Read(const std::string& text)
	{
		auto reader = ReaderOver(text, "packet.txt");
		return std::unique_ptr<CCommand>(ReadCommand(*reader));
	}
};
}

// Every field survives writing and reading: a brigade by name, a building by index, a loan or unit by its id.
TEST_F(CommandTextTest, EveryCommandReadsBackAsItWasWritten)
{
	Own("FRA", 1);
	CArmy* army = RaiseUnit<CArmy>(Country("FRA"), Province(1), {"Line"}, "First Army");
	Country("FRA").AddLoan(Loan("GBR", 100));
	const CLoan* loan = Country("FRA").GetLoans().back().get();
	const CIdPair unitId = m_State->NewUnitId();
	const CIdPair regimentId = m_State->NewUnitId();
	auto capital = std::make_unique<CChangeProvinceCapitalNameCommand>();
	// The text begins inside the command's block, so it has no opening brace but needs the closing
	// one that ends the block.
	auto capitalText = ReaderOver("name = \"Fort Aubry\" location = 1\n}");
	capital->Read(*capitalText);
	auto conquest = std::make_unique<CConquerCommand>();
	auto conquestText = ReaderOver("province = 1 owner = GBR\n}");
	conquest->Read(*conquestText);
	// The two create-unit commands cover both sides of the optional parts: both flags with an
	// army, and no flags with a null army. The quotes inside the new province name check that
	// writer and reader agree on escaping. The loan is held by the country, so it must stay there
	// while these commands are in use.
	std::vector<std::shared_ptr<CCommand>> commands = {
		std::make_shared<CBuildUnitCommand>(Tag("FRA"), Brigade("Frigates"), unitId, regimentId, 1),
		std::make_shared<CConstructBuildingCommand>(Building("workshop"), 1),
		std::make_shared<CDestroyBuildingCommand>(Building("fort1"), 2),
		std::make_shared<CCreateUnitCommand>(Tag("FRA"), 1, unitId, true, true, army),
		std::make_shared<CCreateUnitCommand>(Tag("FRA"), 1, unitId, false, false, nullptr),
		std::make_shared<CCancelUnitCommand>(Tag("FRA"), Brigade("Line"), 1, 2),
		std::make_shared<CTakeBankLoanCommand>(Tag("FRA")),
		std::make_shared<CGoBankruptCommand>(Tag("GBR")),
		std::make_shared<CCancelLoanCommand>(Tag("FRA"), loan),
		std::make_shared<CExtendLoanCommand>(Tag("FRA"), loan),
		std::make_shared<CPayLoanCommand>(Tag("FRA"), loan),
		std::make_shared<CChangeProvinceNameCommand>("Saint \"Aubry\"", Province(1)),
		std::shared_ptr<CCommand>(capital.release()),
		std::make_shared<CChangeIdeaCommand>(Tag("FRA"), IdeaDatabase::GetInstance()->GetIdea("grand_battery")),
		std::make_shared<CSetRallyPointCommand>(true, Tag("FRA"), true, 3, false, true),
		std::shared_ptr<CCommand>(conquest.release()),
	};
	for (const auto& command : commands)
	{
		// When the text can't be read back the second string is empty, so a failed read shows as a
		// difference.
		const auto [written, rewritten] = TextRoundTrip(*command);
		EXPECT_EQ(rewritten, written);
		// The binary copy is compared through its text, so a field lost on the binary way shows
		// too. A null must stop the test, because the copy is dereferenced next.
		std::unique_ptr<CCommand> binary(ReadCommandBinary(WriteCommandBinary(*command), "peer"));
		ASSERT_NE(binary, nullptr) << written;
		EXPECT_EQ(TextRoundTrip(*binary).first, written);
	}
	EXPECT_EQ(TextRoundTrip(CCreateUnitCommand(Tag("FRA"), 1, unitId, false, false, nullptr)).first.find("navy"),
		std::string::npos)
		<< "flags only when set";
}

// What another machine may send is read safely: unknown names and numbers out of range make no valid command.
TEST_F(CommandTextTest, FieldsOutOfRangeMakeACommandInvalid)
{
	Own("FRA", 1);
	Country("FRA").SetTreasury(CFixedPoint(1000));
	Country("FRA").SetManpower(CFixedPoint(5000));
	// FRA owns just province 1, and a Line brigade takes 800 of its 5000 men, so the refusals
	// don't come from a lack of means. In the third row both ids are the same pair. A spoilt field
	// still yields a command object; the refusal comes from IsValid.
	const char* const texts[] = {
		"buildunit = { country = FRA province = 7 unit = Line id = { id = 5 type = 41 } regiment = { id = 6 type = 41 } }",
		"buildunit = { country = FRA province = 1 unit = Line }",
		"buildunit = { country = FRA province = 1 unit = Line id = { id = 5 type = 41 } regiment = { id = 5 type = 41 } }",
		"buildunit = { country = ZZZ province = 1 unit = Line id = { id = 5 type = 41 } regiment = { id = 6 type = 41 } }",
		"constructbuilding = { building = 999 province = 1 }",
		"constructbuilding = { building = 1 province = -4 }",
		"destroybuilding = { building = 1 province = 100000 }",
		"create_unit = { country = FRA province = 12 id = { id = 5 type = 41 } }",
		"cancel_unit = { country = FRA province = -1 unit = Line count = 0 }",
		"take_bank_loan = { country = XXX id = { id = 5 type = 4713 } }",
		"pay_loan = { country = FRA loan = { id = 1 type = 41 } }",
		"change_province_name = { name = \"Elsewhere\" location = 4000 }",
		"set_rally_point = { country = FRA enable = yes province = -2 }",
		"conquercommand = { province = 55 owner = GBR }",
	};
	for (const char* text : texts)
	{
		std::unique_ptr<CCommand> command = Read(text);
		ASSERT_NE(command, nullptr) << text;
		EXPECT_FALSE(command->IsValid()) << text;
	}
	// The control: an owned province, a known brigade and two different ids. Without it the rows
	// above would also pass if IsValid refused everything.
	std::unique_ptr<CCommand> good = Read(
		"buildunit = { country = FRA province = 1 unit = Line id = { id = 500 type = 41 } regiment = { id = 501 type = 41 } }");
	EXPECT_TRUE(good->IsValid());
}
