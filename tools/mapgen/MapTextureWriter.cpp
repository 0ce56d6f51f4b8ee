/*
 * Turns finished height and terrain grids into image files. Write drives everything: it emits the
 * grey heights, then the normals, creates the terrain folder, and only then fills it with the
 * colour map, the atlas and the small pictures. The pixel rows given to CBmpWriter stay in the
 * grids' own bottom-first order, while SPicture holds its top row first, so ColourMap has to flip
 * rows. Grain comes from hashes of pixel position and fixed seeds, so the order in which pictures
 * are drawn does not affect it.
 */
#include "MapTextureWriter.h"

#include "GeneratorRandom.h"
#include "TextureFileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace
{
constexpr int ATLAS_TILE = 64;
constexpr int ATLAS_TILES = 4;

// Rounds to the nearest whole number instead of truncating, so Scale(3, 0.9) gives 3 rather than
// 2.
int Scale(int value, double factor)
{
	return static_cast<int>(std::lround(value * factor));
}
}

// Heights, terrain and palette are kept as references, not copied, so the caller's objects must
// outlive this writer.
CMapTextureWriter::CMapTextureWriter(int width, int height, const std::vector<std::uint8_t>& heights,
	const std::vector<std::uint8_t>& terrain, const CBmpWriter::Palette& palette, int waterHeight)
	: m_Width(width)
	, m_Height(height)
	, m_Heights(heights)
	, m_Terrain(terrain)
	, m_Palette(palette)
	, m_WaterHeight(waterHeight)
{
}

int CMapTextureWriter::HeightAt(int x, int y) const
{
	// Clamping lets slope code ask for neighbours beyond the map. At x = 0 the left neighbour is
	// the pixel itself, so an edge slope is measured over one pixel and comes out flatter; the map
	// does not wrap round.
	x = std::clamp(x, 0, m_Width - 1);
	y = std::clamp(y, 0, m_Height - 1);
	return m_Heights[static_cast<std::size_t>(y) * m_Width + x];
}

void CMapTextureWriter::Write(const std::string& mapFolder) const
{
	// Textures are read from BMP files of 16 or 24 bits: the heights as grey.
	std::vector<std::uint8_t> greys(m_Heights.size() * 3);
	// Three equal bytes make a grey, so channel order does not matter here.
	for (std::size_t at = 0; at < m_Heights.size(); ++at)
		greys[at * 3] = greys[at * 3 + 1] = greys[at * 3 + 2] = m_Heights[at];
	CBmpWriter::Write24(mapFolder + "/topology.bmp", m_Width, m_Height, greys);
	WriteNormalHeight(mapFolder + "/world_normal_height.bmp");
	const std::string folder = mapFolder + "/terrain";
	// Must come before the files below, because opening a file for writing does not create its
	// folder. A folder that already exists is fine.
	std::filesystem::create_directories(folder);
	CTextureFileWriter::WriteDds(folder + "/colormap.dds", ColourMap());
	CTextureFileWriter::WriteDds(folder + "/atlas0.dds", Atlas());
	WriteSmallPictures(folder);
}

// Red and blue carry the normal's x and z, green the height byte.
void CMapTextureWriter::WriteNormalHeight(const std::string& path) const
{
	constexpr double heightScale = 0.2;
	std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_Width) * m_Height * 3);
	for (int y = 0; y < m_Height; ++y)
		for (int x = 0; x < m_Width; ++x)
		{
			// The neighbours are two pixels apart, hence the 0.5. Heights of 110 to the right and
			// 100 to the left give dx = 10 * 0.2 * 0.5 = 1.0.
			const double dx = (HeightAt(x + 1, y) - HeightAt(x - 1, y)) * heightScale * 0.5;
			const double dz = (HeightAt(x, y + 1) - HeightAt(x, y - 1)) * heightScale * 0.5;
			// The upward part of the normal is 1 before scaling, so the length is at least 1 and
			// the divisions below cannot hit zero.
			const double length = std::sqrt(dx * dx + dz * dz + 1.0);
			std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * m_Width + x) * 3;
			// Maps -1..1 onto 0..255: flat ground stores 128, and a dx of 1.0 with no dz stores 37
			// in the x channel.
			pixel[0] = static_cast<std::uint8_t>(std::lround((-dz / length * 0.5 + 0.5) * 255.0));
			pixel[1] = static_cast<std::uint8_t>(HeightAt(x, y));
			pixel[2] = static_cast<std::uint8_t>(std::lround((-dx / length * 0.5 + 0.5) * 255.0));
		}
	CBmpWriter::Write24(path, m_Width, m_Height, pixels);
}

// Half the map's size, top row first: the terrain's palette colour over land, blue deepening with the sea.
SPicture CMapTextureWriter::ColourMap() const
{
	SPicture picture(m_Width / 2, m_Height / 2);
	for (int row = 0; row < picture.height; ++row)
		for (int column = 0; column < picture.width; ++column)
		{
			const int x = column * 2;
			// Flips the rows while taking every second one: with a height of 512, row 0 reads y =
			// 510 and row 255 reads y = 0.
			const int y = m_Height - 2 - row * 2;
			const int height = HeightAt(x, y);
			if (height <= m_WaterHeight)
			{
				// Depth runs from 0 at the water height to 1 at height 0. At full depth red is
				// gone, green keeps 40 percent and blue 70 percent.
				const double depth = static_cast<double>(m_WaterHeight - height) / m_WaterHeight;
				picture.Set(column, row, Scale(70, 1.0 - depth), Scale(125, 1.0 - 0.6 * depth), Scale(185, 1.0 - 0.3 * depth));
				continue;
			}
			const auto& colour = m_Palette[m_Terrain[static_cast<std::size_t>(y) * m_Width + x]];
			// Brightness climbs from about 0.85 at the shore to 1.15 at 100 or more above the
			// water, so 200 becomes 230 there. Results over 255 are cut off by SPicture::Set.
			const double lift = 0.85 + 0.3 * std::min(height - m_WaterHeight, 100) / 100.0;
			picture.Set(column, row, Scale(colour[0], lift), Scale(colour[1], lift), Scale(colour[2], lift));
		}
	return picture;
}

// Four by four tiles of grey detail around middle grey, one per terrain index, each with its own grain.
SPicture CMapTextureWriter::Atlas()
{
	SPicture atlas(ATLAS_TILE * ATLAS_TILES, ATLAS_TILE * ATLAS_TILES);
	for (int tile = 0; tile < ATLAS_TILES * ATLAS_TILES; ++tile)
	{
		// Side of the coarse blocks in pixels, 2 to 6. Tiles 0 and 5 share a size but still differ
		// through their seeds.
		const int grain = 2 + tile % 5;
		for (int y = 0; y < ATLAS_TILE; ++y)
			for (int x = 0; x < ATLAS_TILE; ++x)
			{
				const double coarse = CGeneratorRandom::Hash(x / grain, y / grain, 700 + static_cast<std::uint64_t>(tile));
				const double fine = CGeneratorRandom::Hash(x, y, 900 + static_cast<std::uint64_t>(tile));
				// With hashes between 0 and 1 the grey stays within 35 of 128, mostly driven by
				// the coarse blocks.
				const int grey = 128 + static_cast<int>((coarse - 0.5) * 50.0 + (fine - 0.5) * 20.0);
				// Tiles fill the atlas row by row: tile 6 lands in column 2 of row 1, with its
				// corner at (128, 64).
				atlas.Set(tile % ATLAS_TILES * ATLAS_TILE + x, tile / ATLAS_TILES * ATLAS_TILE + y, grey, grey, grey);
			}
	}
	return atlas;
}

// One offset is shared by all three channels, so the noise changes brightness and leaves the tint
// roughly alone. A spread of 0 gives a flat colour whatever the seed.
SPicture CMapTextureWriter::Pattern(int size, int red, int green, int blue, int spread, std::uint64_t seed)
{
	SPicture picture(size, size);
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x)
		{
			const int offset = static_cast<int>((CGeneratorRandom::Hash(x, y, seed) - 0.5) * spread);
			picture.Set(x, y, red + offset, green + offset, blue + offset);
		}
	return picture;
}

void CMapTextureWriter::WriteSmallPictures(const std::string& folder)
{
	// As a normal map, (128, 128, 255) is a surface without bumps, so one picture serves ice and
	// river alike.
	const SPicture flatNormal = Pattern(32, 128, 128, 255, 0, 0);
	CTextureFileWriter::WriteDds(folder + "/atlas_normal0.dds", flatNormal);
	CTextureFileWriter::WriteDds(folder + "/colormap_water.dds", Pattern(64, 50, 100, 160, 20, 11));
	CTextureFileWriter::WriteTga(folder + "/fractal_noise.tga", Pattern(64, 128, 128, 128, 120, 12));
	CTextureFileWriter::WriteDds(folder + "/underwater_terrain.dds", Pattern(64, 150, 140, 110, 40, 13));
	CTextureFileWriter::WriteDds(folder + "/Fogofwar.dds", Pattern(64, 110, 110, 120, 60, 14));
	CTextureFileWriter::WriteTga(folder + "/occupation.tga", Pattern(32, 200, 40, 40, 30, 15));
	CTextureFileWriter::WriteDds(folder + "/ice.dds", Pattern(32, 225, 235, 245, 20, 16));
	CTextureFileWriter::WriteDds(folder + "/ice_normal.dds", flatNormal);
	CTextureFileWriter::WriteDds(folder + "/RiverSurface_diffuse.dds", Pattern(32, 60, 110, 170, 30, 17));
	CTextureFileWriter::WriteDds(folder + "/Riverbottom_Diffuse.dds", Pattern(32, 120, 110, 80, 30, 18));
	CTextureFileWriter::WriteDds(folder + "/RiverSurface_normal.dds", flatNormal);
	const std::vector<std::uint8_t> flatBmp(32 * 32 * 3, 128);
	for (const char* name : {"/waternormal.bmp", "/River_normal.bmp"})
		CBmpWriter::Write24(folder + name, 32, 32, std::vector<std::uint8_t>(flatBmp));
	std::vector<std::uint8_t> tint(32 * 32 * 3);
	for (std::size_t at = 0; at < tint.size(); at += 3)
	{
		// Same byte order as in WriteNormalHeight: blue 90, green 150, red 110.
		tint[at] = 90;
		tint[at + 1] = 150;
		tint[at + 2] = 110;
	}
	CBmpWriter::Write24(folder + "/Tree_tint.bmp", 32, 32, tint);
	// The position in this table is also the number in the file name and the offset of the noise
	// seed, so reordering entries changes which border file gets which colour.
	const std::array<std::array<int, 3>, 5> borderColours = {{{40, 40, 40}, {90, 70, 50}, {200, 200, 200}, {30, 60, 120}, {160, 40, 40}}};
	for (int kind = 0; kind < 5; ++kind)
	{
		const auto& colour = borderColours[static_cast<std::size_t>(kind)];
		const std::string stem = folder + "/border" + std::to_string(kind);
		const SPicture line = Pattern(16, colour[0], colour[1], colour[2], 10, 20 + static_cast<std::uint64_t>(kind));
		CTextureFileWriter::WriteDds(stem + ".dds", line);
		CTextureFileWriter::WriteTga(stem + "data.tga", Pattern(16, 255, 255, 255, 0, 0));
		CTextureFileWriter::WriteDds(stem + "corner.dds", line);
		CTextureFileWriter::WriteTga(stem + "cornerdata.tga", Pattern(16, 255, 255, 255, 0, 0));
	}
	std::array<SPicture, 6> sky = {SPicture(16, 16), SPicture(16, 16), SPicture(16, 16), SPicture(16, 16), SPicture(16, 16), SPicture(16, 16)};
	for (int face = 0; face < 6; ++face)
		for (int y = 0; y < 16; ++y)
			for (int x = 0; x < 16; ++x)
			{
				// Faces follow the order of WriteDdsCube: 2 is straight up and uniformly
				// brightest, 3 straight down and darkest. The sides fade from 16 in their top row
				// to 1 in the bottom row, so their top edge matches the upper face.
				const int up = face == 2 ? 16 : face == 3 ? 0 : 16 - y;
				sky[static_cast<std::size_t>(face)].Set(x, y, 150 + up * 3, 180 + up * 3, 215 + up * 2);
			}
	CTextureFileWriter::WriteDdsCube(folder + "/reflection.dds", sky);
}
