// The sample world's positions file written back by the placement editor's writer, and saved into the user folder.
#include "../application/SampleGameTest.h"
#include "MapGraphics.h"

#include "map/Map.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceGraphics.h"
#include "MemoryWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string ReadWholeFile(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SamplePositions : public CSampleGameTest
{
protected:
	void SetUp() override
	{
		CSampleGameTest::SetUp();
		m_Screen.UseRecordingDevice();
		CMap::GetInstance()->ReadPositions();
		m_Map = std::make_unique<CGraphicalMap>(m_Screen.Graphics(), *CMap::GetInstance());
		m_Map->CreateProvinceGraphics(nullptr);
		m_Map->LoadPositions();
	}

	void TearDown() override
	{
		m_Map.reset();
		CSampleGameTest::TearDown();
	}

	CMapGraphics m_Screen;
	std::unique_ptr<CGraphicalMap> m_Map;
};
}

// Read and written again, the sample positions file comes out byte for byte as it is.
TEST_F(SamplePositions, TheSampleFileRoundTripsByteForByte)
{
	CMemoryWriter memory;
	m_Map->WritePositions(memory.Writer());
	EXPECT_EQ(memory.Bytes(), ReadWholeFile(std::filesystem::path(TALVORA_DATA_DIR) / "map/positions.txt"));
}

// The editor's change is saved into the user folder, where the map reads it first; the installed file stays as it was.
TEST_F(SamplePositions, SavingWritesTheUserFoldersCopy)
{
	const std::string installed = ReadWholeFile(std::filesystem::path(TALVORA_DATA_DIR) / "map/positions.txt");
	m_Map->GetProvinceGraphics(1)->SetPositionPoint(CProvincePositions::POINT_UNITS, CPointF(440.25f, 500.5f));
	ASSERT_TRUE(m_Map->SavePositions());
	EXPECT_EQ(ReadWholeFile(std::filesystem::path(TALVORA_DATA_DIR) / "map/positions.txt"), installed);
	CMap::GetInstance()->ReadPositions();
	EXPECT_EQ(CMap::GetInstance()->GetPositions(1).GetPosition(CProvincePositions::POINT_UNITS), CPointF(440.25f, 500.5f));
}
