// Generates the map of a world of the Meridian Sea from a seed: the same settings give the same bytes on every machine.
#pragma once

#include <cstdint>
#include <string>

struct SMapSettings
{
	int width = 1024;
	int height = 512;
	int landProvinces = 312;
	int seaProvinces = 100;
	std::uint64_t seed = 1805;

	// The sample world of data/: 312 land and 100 sea provinces on 1024 x 512 pixels.
	static SMapSettings Sample();
	// The stress world of the benchmarks: 1,500 land and 500 sea provinces on 2048 x 1024 pixels.
	static SMapSettings Stress();
};

// Writes the map folder (dataFolder/map: pictures, definitions, adjacencies, terrain, continents,
// regions, climate, positions and default.map) and the names of the map (dataFolder/localisation/map.csv).
// Throws std::runtime_error when a file cannot be written or the world comes out unusable.
void GenerateWorldMap(const SMapSettings& settings, const std::string& dataFolder);
