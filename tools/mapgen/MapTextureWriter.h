// Writes the images the map's shaders read: the topology and normal maps from the heights, the terrain colour
// map from the terrain and the heights, and small drawn pictures for the terrain atlas, water, borders, rivers,
// fog of war, occupation, ice and the sky's reflection.
#pragma once

#include "BmpWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct SPicture;

class CMapTextureWriter
{
public:
	// Pictures bottom row first, one byte a pixel; heights at and below the water height are sea.
	CMapTextureWriter(int width, int height, const std::vector<std::uint8_t>& heights, const std::vector<std::uint8_t>& terrain,
		const CBmpWriter::Palette& palette, int waterHeight);

	// Writes "topology.bmp", "world_normal_height.bmp" and the files of "terrain/" into the map folder.
	void Write(const std::string& mapFolder) const;

private:
	int HeightAt(int x, int y) const;
	void WriteNormalHeight(const std::string& path) const;
	SPicture ColourMap() const;
	static SPicture Atlas();
	static SPicture Pattern(int size, int red, int green, int blue, int spread, std::uint64_t seed);
	static void WriteSmallPictures(const std::string& folder);

	int m_Width;
	int m_Height;
	const std::vector<std::uint8_t>& m_Heights;
	const std::vector<std::uint8_t>& m_Terrain;
	const CBmpWriter::Palette& m_Palette;
	int m_WaterHeight;
};
