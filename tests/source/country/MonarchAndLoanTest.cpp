/*
 * Checks how monarchs and loans are written to text, read back and found by their id pairs. The
 * fixture starts the id registry and loads one country, GBR; a test then feeds script text through
 * Read and compares what Written or FindObjectById gives. The id counter and the registry are
 * shared by all objects of a test, so what was read earlier decides what a later object gets.
 */
#include "CountryTestSupport.h"

#include "country/Loan.h"
#include "country/Monarch.h"
#include "script/IdRegistry.h"

namespace
{
class MonarchAndLoanTest : public CCountryTest
{
protected:
	void SetUp() override
	{
		CCountryTest::SetUp();
		InitIds(0, 1);
		LoadCountries("GBR = { graphical_culture = latingfx }\n");
	}
	void TearDown() override
	{
		CCountryTest::TearDown();
		ShutdownIds();
	}

	static std::string Written(const CPersistent& object)
	{
		CMemoryWriter memory;
		object.WriteMembers(memory.Writer());
		return memory.Bytes();
	}

	static void Read(CPersistent& object, const std::string& text)
	{
		// The added brace closes the block: Read takes members up to it, as though the opening
		// brace had been consumed already.
		auto reader = ReaderOver(text + "\n}");
		object.Read(*reader);
	}
};
}

TEST_F(MonarchAndLoanTest, AMonarchWritesItsSkillsIdAndOnlyADateAfterYearTwo)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag("GBR");
	CMonarch monarch(tag);
	Read(monarch, "dynasty = \"Brenn\" MIL = 8 name = \"Edrin\" ADM = 4 DIP = 5 female = yes birth_date = \"2.5.1\"");
	// Members come out in a fixed order, not the order read. The birth date is in year 2 and is
	// left out; year 3 below is written, with an hour appended.
	EXPECT_EQ(Written(monarch), "name=\"Edrin\"\nDIP=5\nADM=4\nMIL=8\nfemale=yes\nid=\n{\nid=0\ntype=0\n}\nmonarch_picture=\"\"\n");
	monarch.SetBirthDate(CDate::FromString("3.1.1"));
	EXPECT_NE(Written(monarch).find("birth_date=\"3.1.1.0\""), std::string::npos);

	const CMonarch& noRuler = CMonarch::GetNoRuler();
	EXPECT_FALSE(noRuler.IsRealMonarch());
	EXPECT_EQ(noRuler.GetName(), "No Ruler");
	EXPECT_EQ(noRuler.GetDIP() + noRuler.GetMIL() + noRuler.GetADM(), 18);
	EXPECT_EQ(noRuler.GetCountry().GetIndex(), 0);
}

// A monarch read under an id that another monarch has becomes its copy; the id counter never moves back.
TEST_F(MonarchAndLoanTest, AnIdAlreadyTakenMakesACopyAndTheCounterMovesPastReadIds)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag("GBR");
	CMonarch::SetNextId(5);
	CMonarch first(tag);
	Read(first, "name = \"Edrin\" DIP = 9 id = { id = 12 type = 37 }");
	EXPECT_EQ(CMonarch::GetNextId(), 13u);
	EXPECT_EQ(FindObjectById(CIdPair(37, 12)), &first);
	CMonarch second(tag);
	// The name is read before the id, yet the copy made when the taken id turns up replaces it.
	Read(second, "name = \"Other\" id = { id = 12 type = 37 }");
	EXPECT_EQ(second.GetName(), "Edrin");
	EXPECT_EQ(second.GetDIP(), 9);
	EXPECT_EQ(FindObjectById(CIdPair(37, 12)), &first);
	CMonarch third(tag);
	Read(third, "id = { id = 3 type = 37 }");
	EXPECT_EQ(CMonarch::GetNextId(), 13u);
	CMonarch fourth(tag);
	fourth.AssignNextId();
	EXPECT_EQ(fourth.GetPair(), CIdPair(37, 13));
	EXPECT_EQ(CMonarch::GetNextId(), 14u);
}

TEST_F(MonarchAndLoanTest, ALoanRoundTripsAndALenderNoCountryHasIsTheBank)
{
	CGameState::GetInstance()->SetDate(CDate::FromString("1700.11.1"));
	const CCountryTag britain = CountryDatabase::GetInstance()->FindTag("GBR");
	CLoan loan(britain, CIdPair(4713, 40), CFixedPoint(4), 1200, 3, true);
	EXPECT_EQ(loan.GetExpiryDate(), CDate::FromString("1701.2.1"));
	EXPECT_FALSE(loan.IsBankLoan());
	EXPECT_EQ(FindObjectById(CIdPair(4713, 40)), &loan);
	const std::string text = Written(loan);
	EXPECT_EQ(text, "id=\n{\nid=40\ntype=4713\n}\nlender=\"GBR\"\ninterest=4.000\namount=1200\nexpiry_date=\"1701.2.1.0\"\n");
	// The pair must be free before the text is read again; otherwise the registry would still give
	// this loan.
	loan.Unregister();

	CLoan read;
	Read(read, text);
	EXPECT_EQ(Written(read), text);
	EXPECT_EQ(FindObjectById(CIdPair(4713, 40)), &read);

	// An unknown tag, quoted or bare, and the tag of no country end alike: the lender becomes
	// "---".
	for (const char* lender : {"\"ZZZ\"", "XXX", "\"---\""})
	{
		CLoan bank;
		Read(bank, std::string("lender = ") + lender + " amount = 5");
		EXPECT_TRUE(bank.IsBankLoan()) << lender;
		EXPECT_STREQ(bank.GetLender().GetLetters(), "---") << lender;
	}
	loan.SetLender(CCountryTag("XXX", -1));
	EXPECT_TRUE(loan.IsBankLoan());
}

// An expiry date outside the calendar is malformed and leaves the loan's date as it was.
TEST_F(MonarchAndLoanTest, ALoanRefusesAnExpiryDateOutsideTheCalendar)
{
	CLoan loan;
	// The year is the largest signed 32-bit number, and no calendar has a month or day 99.
	auto reader = ReaderOver("expiry_date = \"2147483647.99.99.99\"\n}");
	loan.Read(*reader);
	EXPECT_TRUE(reader->HadError());
	EXPECT_EQ(loan.GetExpiryDate(), CLoan().GetExpiryDate());
}
