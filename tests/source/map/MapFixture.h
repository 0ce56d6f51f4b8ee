// A small map folder for one test, its pictures drawn as rows of letters, mounted as the program mounts its data, with the log captured.
#pragma once

#include "CapturedLog.h"
#include "TempDir.h"

#include "core/ByteBuffer.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/Bitmap.h"
#include "map/Map.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

// Sets the cost of going between land and sea for a test and puts it back afterwards.
class CEmbarkCost
{
public:
	explicit CEmbarkCost(CFixedPoint cost) : m_Previous(NMilitary::EMBARK_COST) { NMilitary::EMBARK_COST = cost; }
	~CEmbarkCost() { NMilitary::EMBARK_COST = m_Previous; }
	CEmbarkCost(const CEmbarkCost&) = delete;
	CEmbarkCost& operator=(const CEmbarkCost&) = delete;

private:
	CFixedPoint m_Previous;
};

// Rows are listed from y = 0, the first row a bottom-up BMP file stores. In province pictures a
// letter a, b, c ... is province 1, 2, 3 ..., '.' is black, 'W' white and '#' a colour no definition lists.
class CMapFixture : public ::testing::Test
{
public:
	using Rows = std::vector<std::string>;

protected:
	void SetUp() override
	{
		m_PreviousFolder = std::filesystem::current_path();
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		BuildModifierKeys();
	}

	void TearDown() override
	{
		CMap::DestroyMap();
		DestroyModifierKeys();
		if (PHYSFS_isInit() != 0)
			PHYSFS_deinit();
		std::filesystem::current_path(m_PreviousFolder);
	}

	// A colour of its own for every id up to 32,767, never black, white or the unlisted colour: red the low byte of
	// the id, green 100 plus the high byte, blue 200.
	static int ColourOf(int id) { return (id & 255) << 16 | (100 + (id >> 8)) << 8 | 200; }

	// The red, green and blue fields of a definition line.
	static std::string ColourFields(int colour)
	{
		return std::to_string(colour >> 16) + ";" + std::to_string(colour >> 8 & 255) + ";" + std::to_string(colour & 255);
	}

	static int ColourOfCharacter(char c)
	{
		if (c == '.')
			return 0;
		if (c == 'W')
			return 0xFFFFFF;
		if (c == '#')
			return 0x123456;
		return ColourOf(c - 'a' + 1);
	}

	// An 8-bit or 24-bit picture of the rows, written as a bottom-up BMP file.
	void WritePicture(const std::string& name, const Rows& rows, int bits, const std::function<int(char)>& value) const
	{
		const int height = static_cast<int>(rows.size());
		const int width = static_cast<int>(rows[0].size());
		CBitmap picture(width, height, bits);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				std::uint8_t* pixel = picture.GetPixels() + static_cast<std::size_t>(height - 1 - y) * picture.GetStride()
					+ static_cast<std::size_t>(x) * picture.GetBytesPerPixel();
				const int v = value(rows[y][x]);
				pixel[0] = static_cast<std::uint8_t>(v);
				if (bits == 24)
				{
					pixel[1] = static_cast<std::uint8_t>(v >> 8);
					pixel[2] = static_cast<std::uint8_t>(v >> 16);
				}
			}
		}
		CByteBuffer buffer;
		CMemoryFile file(&buffer, true, FILE_BINARY, false);
		picture.Save(file);
		WriteMapFile(name, std::string(buffer.GetData(), buffer.GetData() + buffer.GetSize()));
	}

	static std::string ReadBytes(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	}

	void WriteMapFile(const std::string& name, const std::string& text) const { m_Program.WriteFile("map/" + name, text); }

	static Rows Filled(const Rows& shape, char c)
	{
		Rows rows = shape;
		for (std::string& row : rows)
			row.assign(row.size(), c);
		return rows;
	}

	// Every file of a map of the provinces drawn: ids up to the highest letter plus one more without
	// pixels, one terrain of category plains painted everywhere, no rivers, heights of 100.
	void WriteMap(const Rows& provinces, const std::string& seaStarts = "", const std::string& extraKeys = "")
	{
		char highest = 'a';
		for (const std::string& row : provinces)
		{
			for (char c : row)
			{
				if (c >= 'a' && c <= 'z')
					highest = std::max(highest, c);
			}
		}
		m_MaxProvinces = highest - 'a' + 3;
		std::string definitions = "province;red;green;blue;name\n";
		for (int id = 1; id < m_MaxProvinces; ++id)
		{
			definitions += std::to_string(id) + ";" + ColourFields(ColourOf(id)) + ";Name" + std::to_string(id) + "\n";
		}
		WriteMapFile("definition.csv", definitions);
		WritePicture("provinces.bmp", provinces, 24, ColourOfCharacter);
		WritePicture("terrain.bmp", Filled(provinces, '0'), 8, [](char c) { return c - '0'; });
		WritePicture("rivers.bmp", Filled(provinces, '.'), 8, [](char) { return 255; });
		WritePicture("heightmap.bmp", Filled(provinces, '.'), 8, [](char) { return 100; });
		WriteMapFile("adjacency.csv", "From;To;Type;Through;Comment\n-1;-1;;-1;\n");
		WriteMapFile("terrain.txt", "categories = {\n plains = { movement_cost = 1.0 }\n ocean = { is_water = yes }\n}\n"
									"plains = { type = plains color = { 0 } }\nocean = { type = ocean color = { 9 } }\n");
		WriteMapFile("continent.txt", "");
		WriteMapFile("region.txt", "");
		WriteMapFile("climate.txt", "");
		WriteMapFile("default.map", "max_provinces = " + std::to_string(m_MaxProvinces) + "\n"
			"definitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\nterrain = \"terrain.bmp\"\n"
			"rivers = \"rivers.bmp\"\nterrain_topology = \"heightmap.bmp\"\nadjacencies = \"adjacency.csv\"\n"
			"terrain_definition = \"terrain.txt\"\ncontinent = \"continent.txt\"\nregion = \"region.txt\"\n"
			"climate = \"climate.txt\"\nsea_starts = { " + seaStarts + " }\n" + extraKeys);
	}

	// Mounts the folder (the temporary program folder unless another is given) and builds the map.
	CMap& Load(const std::filesystem::path& folder = std::filesystem::path())
	{
		Mount(folder);
		CMap* map = CMap::CreateMap();
		map->InitMapLogic();
		return *map;
	}

	void Mount(const std::filesystem::path& folder = std::filesystem::path())
	{
		std::filesystem::current_path(folder.empty() ? m_Program.Path() : folder);
		CVirtualFileSystem::Init(nullptr, "Probe");
		CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);
	}

	// The logged texts of a channel that hold the part.
	std::vector<std::string> Logged(std::uint32_t channel, const std::string& part = "") const
	{
		std::vector<std::string> texts;
		for (const std::string& text : m_Log.On(channel))
		{
			if (text.find(part) != std::string::npos)
				texts.push_back(text);
		}
		return texts;
	}

	CCapturedLog m_Log;
	CTempDir m_Home;
	CTempDir m_Program;
	int m_MaxProvinces = 0;

private:
	std::filesystem::path m_PreviousFolder;
};
