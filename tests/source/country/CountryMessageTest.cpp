/*
 * Checks that a message without a sending country still moves the map to the capital of the
 * country asked. A recorder set as the game state's idler notes the provinces centred on.
 */
#include "CountryTestSupport.h"

#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Province.h"

#include <memory>
#include <vector>

namespace
{
class CCentreRecorder : public CNullIdlerServices
{
public:
	void CenterMapOn(const CProvince& province) override { centred.push_back(province.GetId()); }
	std::vector<int> centred;
};
}

// A new ruler's news comes from no country; its go-to still shows the capital of the country it is about.
TEST_F(CCountryTest, TheCapitalGoToCentresOnTheCountrysOwnCapital)
{
	LoadCountries("FRA = { capital = 2 }\nGBR = { }\n");
	// Owns the provinces while the state gets plain pointers. Each one's position equals its id,
	// so capital 2 is the third entry.
	std::vector<std::unique_ptr<CProvince>> provinces;
	std::vector<CProvince*> pointers;
	for (int id = 0; id < 4; ++id)
	{
		provinces.push_back(std::make_unique<CProvince>(id));
		pointers.push_back(provinces.back().get());
	}
	CGameState* state = CGameState::GetInstance();
	state->SetProvinces(pointers);
	CCentreRecorder idler;
	state->SetIdler(&idler);
	const CMessageValue news(CMessageHandler::GetInstance()->GetNullMessageType(), CMessageParameterList(),
		CountryDatabase::GetInstance()->FindTag("---"), 0, nullptr, CountryDatabase::GetInstance()->FindTag("---"), 0,
		"");

	EXPECT_TRUE(Country("FRA").GotoMessageCountryCapital(news));
	EXPECT_TRUE(Country("GBR").GotoMessageCountryCapital(news));
	// Both calls return true, but the Brennish Crown has no capital and so adds no entry.
	EXPECT_EQ(idler.centred, (std::vector<int>{2}));
	CMessageHandler::DestroyInstance();
}
