/*
 * Packs the countries' flag pictures into one texture and tells where in it each country's cell
 * lies. Build sizes the grid from the number of tags, then either takes the cached atlas, if its
 * index file still matches and its picture can be used, or loads the flags, writes the index and
 * colour files and draws the atlas anew. Both ways go through AssignCells, which fills the
 * coordinates GetFlagCoords reads. Country i has cell i - 1, counted row by row, in drawing and
 * lookup alike, so the two must change together. Clear and each attempt at a new texture raise the
 * generation.
 */
#include "maprender/FlagTextureMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/Matrix.h"
#include "core/Utilities.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/TextureImage.h"
#include "graphics/TextureLoader.h"
#include "graphics/TgaWriter.h"
#include "rules/DirectorySettings.h"
#include "script/Version.h"

namespace
{
	constexpr const char* FLAG_REBEL_TAG = "REB";
	// Steps per colour channel: 8 steps of 32 values take 3 bits each, so a histogram bin is a
	// 9-bit number with red on top, then green, then blue.
	constexpr int FLAG_HISTOGRAM_SIDE = 8;
	// In steps of a channel: two bins count as alike when no channel differs by more than this.
	constexpr int FLAG_PICK_DISTANCE = 4;

	// The fields' order and types must match the FVF_XYZ | FVF_TEX1 format set in DrawAtlas, as
	// the device reads the quads as raw memory.
	struct SFlagVertex
	{
		float x, y, z, u, v;
	};

	bool SameFlagTag(const std::string& a, const std::string& b)
	{
		// The casts matter: toupper is undefined for a negative char, which a letter outside ASCII
		// can be.
		return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
			return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
		});
	}

	int FindFlagCountry(const std::vector<std::string>& tags, const std::string& tag)
	{
		// Starts at 1 because index 0 is the placeholder, which frees 0 to mean that no country
		// has the tag.
		for (std::size_t i = 1; i < tags.size(); ++i)
			if (SameFlagTag(tags[i], tag))
				return static_cast<int>(i);
		return 0;
	}

	// Lets a CFileException through to the caller, unlike ReadFlagFile; a read that merely fails
	// gives an empty text, in which NeedsRebuild finds no names.
	std::string ReadFlagText(const std::string& path)
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		std::string text(static_cast<std::size_t>(std::max(file.GetLength(), 0)), '\0');
		if (!text.empty() && !file.Read(text.data(), static_cast<int32_t>(text.size())))
			return std::string();
		return text;
	}

	// The whole file, or false with the reason logged when it cannot be read or is larger than the cap.
	bool ReadFlagFile(const std::string& path, std::string& bytes)
	{
		try
		{
			CVfsFile file(path, FILE_BINARY, false, "rb");
			const int32_t length = file.GetLength();
			if (length < 0 || length > CFlagTextureMap::MAX_FLAG_FILE_SIZE)
			{
				CLog("flagtexturemap", __LINE__, LOG_VANTOR_ERROR) << "The flag " << path << " is larger than " << CFlagTextureMap::MAX_FLAG_FILE_SIZE
																	<< " bytes" << std::endl;
				return false;
			}
			bytes.assign(static_cast<std::size_t>(length), '\0');
			// An empty file counts as read: it gives true with no bytes, and it is left to the
			// decoding to turn it down.
			if (length == 0 || file.Read(bytes.data(), length))
				return true;
		}
		catch (const CFileException&)
		{
		}
		CLog("flagtexturemap", __LINE__, LOG_VANTOR_ERROR) << "Could not read the flag " << path << std::endl;
		return false;
	}

	void WriteFlagFile(const std::string& path, const std::string& bytes)
	{
		CVirtualFileSystem::CreateFolders(path.c_str());
		CVfsFile file(path, FILE_BINARY, true, "wb");
		file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
	}

	// The tag of a flag image name: the part before the first '_', or before the ".tga" ending; empty when the
	// name does not end so.
	std::string FlagTagOf(const std::string& name)
	{
		// The ending is compared from the first dot on, so "FRA.tga" and "FRA_old.tga" both give
		// "FRA", while "FRA.old.tga" gives nothing.
		const std::size_t dot = name.find('.');
		if (dot == std::string::npos || name.compare(dot, std::string::npos, ".tga") != 0)
			return std::string();
		// Without a '_' find gives npos, the largest value, so the minimum is then the dot.
		return name.substr(0, std::min(dot, name.find('_')));
	}

	struct SFlagPick
	{
		// A count of -1 lets even an empty bin be picked, and staying at -1 tells that no bin was
		// far enough from the earlier picks.
		int bin = 0;
		int count = -1;
	};

	// Near means near in all three channels: one channel more than 4 steps apart is enough to make
	// a bin a colour of its own.
	bool NearFlagPick(int bin, const SFlagPick& pick)
	{
		const auto channel = [](int value, int shift) { return (value >> shift) & (FLAG_HISTOGRAM_SIDE - 1); };
		for (int shift : {6, 3, 0})
			if (std::abs(channel(bin, shift) - channel(pick.bin, shift)) > FLAG_PICK_DISTANCE)
				return false;
		return true;
	}

	void SetFlagColour(float* colour, int bin)
	{
		// Each channel becomes the middle of its step: step 7 gives 7 * 32 + 16 = 240, or 0.941 of
		// 255, and step 0 gives 16, or 0.063.
		for (int channel = 0; channel < 3; ++channel)
			colour[channel] = static_cast<float>(((bin >> (6 - 3 * channel)) & 7) * 32 + 16) / 255.0f;
	}

	// Whether the atlas file holds no drawing: every byte of its pixels zero, as a device that draws nothing (the headless
	// game's) reads one back; a drawn atlas is cleared to white first. Such an atlas is neither cached nor taken from the cache.
	bool IsBlankFlagAtlas(const std::string& bytes)
	{
		CTextureImage image;
		std::string error;
		// An atlas that cannot be decoded counts as blank too, so Build draws it again.
		if (!image.Read(CFlagTextureMap::ATLAS_FILE, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error) || image.GetLevelCount() == 0)
			return true;
		const std::vector<uint8_t>& pixels = image.GetBytes(0, 0);
		return std::all_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte == 0; });
	}
}

CFlagTextureMap::CFlagTextureMap(int cellWidth, int cellHeight)
	: m_CellWidth(cellWidth)
	, m_CellHeight(cellHeight)
{
}

CFlagTextureMap::~CFlagTextureMap() = default;

std::vector<std::string> CFlagTextureMap::GetCountryTags()
{
	std::vector<std::string> tags;
	// A null country still adds an empty tag, as a tag's place in the list is its country's index.
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		tags.push_back(country != nullptr ? country->GetTag().GetText() : std::string());
	return tags;
}

std::vector<std::string> CFlagTextureMap::GetExpectedNames(const std::vector<std::string>& tags)
{
	std::vector<std::string> names;
	for (const std::string& tag : tags)
		if (!tag.empty() && std::isalpha(static_cast<unsigned char>(tag[0])))
			names.push_back(tag + ".tga");
	return names;
}

std::string CFlagTextureMap::GetFlagPath(const std::string& name)
{
	return CDirectorySettings::GetCurrent().GetFilePath(CONTENT_GFX, "/flags/" + name);
}

void CFlagTextureMap::AddFlagChecksums(CVersion& version, const std::vector<std::string>& names)
{
	for (const std::string& name : names)
		version.AddFile(GetFlagPath(name));
}

// Used both when the index file is written and when it is tested, so the stored number and the one
// compared with it are made the same way.
int32_t CFlagTextureMap::ComputeFlagChecksum(const std::vector<std::string>& names)
{
	CVersion version("FlagFiles");
	AddFlagChecksums(version, names);
	return version.GetData();
}

std::string CFlagTextureMap::GetCacheFolder(const std::string& flagFolder)
{
	// With a mod that changes the graphics the cache goes to the mod's own folder, so its atlas
	// does not replace the base game's.
	const CDirectorySettings& settings = CDirectorySettings::GetCurrent();
	if (settings.GetMode(CONTENT_GFX) == DIRECTORY_BASE)
		return flagFolder;
	return settings.GetModPath(CONTENT_GFX) + "/flags";
}

// Finds a grid near to square, both sides powers of two, with a cell for each index from 1 up. For
// 20 countries the root is 4, a power of two, but 16 cells are too few, so it takes 4 rows by 8
// columns. For 300 the root is 17, giving 32 rows, and 300 / 32 rounded up is 10, giving 16
// columns.
CFlagTextureMap::SLayout CFlagTextureMap::ComputeLayout(int countryCount, int cellWidth, int cellHeight)
{
	SLayout layout;
	const int root = static_cast<int>(std::sqrt(static_cast<double>(countryCount)));
	if (root > 0 && NextPowerOfTwo(root) == root)
	{
		layout.rows = root;
		layout.columns = root * root >= countryCount ? root : NextPowerOfTwo(root + 1);
	}
	else
	{
		layout.rows = NextPowerOfTwo(root);
		layout.columns = NextPowerOfTwo((countryCount + layout.rows - 1) / layout.rows);
	}
	layout.width = NextPowerOfTwo(cellWidth * layout.columns);
	layout.height = NextPowerOfTwo(cellHeight * layout.rows);
	return layout;
}

// Counts the pixels by coarse colour and takes the three fullest bins that are not near an earlier
// pick. Equal counts go to the lower bin, because a later one must be greater. A first pick with
// every channel at step 3 or 4 is near all bins, so the second colour then stays white and the
// third repeats the first.
CFlagTextureMap::SFlagColours CFlagTextureMap::ExtractFlagColours(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch)
{
	constexpr int bins = FLAG_HISTOGRAM_SIDE * FLAG_HISTOGRAM_SIDE * FLAG_HISTOGRAM_SIDE;
	std::vector<uint16_t> histogram(bins, 0);
	for (uint32_t y = 0; y < height; ++y)
	{
		const uint8_t* row = pixels + static_cast<std::size_t>(pitch) * y;
		for (uint32_t x = 0; x < width; ++x)
		{
			const uint8_t* pixel = row + 4 * x;
			// Bytes lie as blue, green, red, alpha; alpha is not counted. Red 255, green 128, blue
			// 0 gives steps 7, 4 and 0, so bin 448 + 32 + 0 = 480.
			const int bin = ((pixel[2] / 32) << 6) | ((pixel[1] / 32) << 3) | (pixel[0] / 32);
			// The 16-bit count stops at its top, as wrapping to 0 would make the commonest colour
			// of a large picture look rare.
			if (histogram[bin] < 65535)
				++histogram[bin];
		}
	}
	SFlagPick picks[3];
	for (int p = 0; p < 3; ++p)
		for (int bin = 0; bin < bins; ++bin)
		{
			const bool near = std::any_of(picks, picks + p, [bin](const SFlagPick& earlier) { return NearFlagPick(bin, earlier); });
			if (!near && histogram[bin] > picks[p].count)
				picks[p] = SFlagPick{bin, histogram[bin]};
		}
	SFlagColours colours;
	for (int p = 0; p < 2; ++p)
		if (picks[p].count > 0)
			SetFlagColour(colours.colours[p], picks[p].bin);
	// The third colour must cover more than a twentieth of what the first does: beside 1000 pixels
	// of the first, 50 are too few and 51 are enough. Otherwise the first is used again.
	if (picks[2].count > 0 && picks[2].count > 0.05 * picks[0].count)
		SetFlagColour(colours.colours[2], picks[2].bin);
	else
		std::copy(colours.colours[0], colours.colours[0] + 3, colours.colours[2]);
	return colours;
}

bool CFlagTextureMap::NeedsRebuild(const std::string& flagFolder, const std::vector<std::string>& expectedNames) const
{
	const std::string folder = GetCacheFolder(flagFolder) + "/";
	for (const char* file : {INDEX_FILE, COLOUR_FILE, ATLAS_FILE})
		if (!CVirtualFileSystem::FileExists(folder + file))
			return true;
	std::string text;
	try
	{
		text = ReadFlagText(folder + INDEX_FILE);
	}
	catch (const CFileException&)
	{
		return true;
	}
	// The index file is one line: the checksum, then the image names, parted by spaces.
	// WriteIndexFile must keep this form.
	std::istringstream tokens(text);
	std::string stored;
	tokens >> stored;
	std::vector<std::string> read;
	for (std::string name; tokens >> name;)
		read.push_back(name);
	// The cells follow the names' order, so another order needs another atlas.
	if (read != expectedNames)
		return true;
	// Reached only when the names agree, so the checksum over the flag files is not computed for a
	// cache already known to be stale.
	return std::atoi(stored.c_str()) != ComputeFlagChecksum(expectedNames);
}

void CFlagTextureMap::WriteIndexFile(const std::string& cacheFolder, const std::vector<std::string>& names) const
{
	std::string text = std::to_string(ComputeFlagChecksum(names));
	for (const std::string& name : names)
		text += " " + name;
	WriteFlagFile(cacheFolder + "/" + INDEX_FILE, text + " ");
}

std::vector<CFlagTextureMap::SFlag> CFlagTextureMap::LoadFlags(const std::vector<std::string>& names, const std::vector<std::string>& tags,
	CRenderDevice* device, std::vector<SFlagColours>& colours) const
{
	std::vector<SFlag> flags;
	for (const std::string& name : names)
	{
		// Added before anything can fail, so the colours keep one entry per name, in the names'
		// order; a flag that cannot be read keeps white.
		colours.emplace_back();
		std::string bytes;
		const std::string path = GetFlagPath(name);
		if (!ReadFlagFile(path, bytes))
			continue;
		const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
		CTextureImage image;
		std::string error;
		// Other pixel formats keep the white default, since ExtractFlagColours reads four bytes a
		// pixel.
		if (image.Read(path, data, bytes.size(), error) && image.GetFormat() == FORMAT_A8R8G8B8)
			colours.back() = ExtractFlagColours(image.GetBytes(0, 0).data(), image.GetWidth(), image.GetHeight(), image.GetWidth() * 4);
		SFlag flag;
		CTextureLoader::SImageInfo info;
		// Without a device no texture is made, but the flag still counts as found for AssignCells.
		if (device != nullptr && Failed(CTextureLoader::CreateFromFileInMemory(device, path, data, bytes.size(), RESOURCE_TEXTURE, flag.texture, info, error)))
			continue;
		const std::string tag = FlagTagOf(name);
		flag.index = FindFlagCountry(tags, tag);
		if (flag.index == 0 || tag.size() > 3)
		{
			CLog("flagtexturemap", __LINE__, LOG_VANTOR_ERROR) << "Flag for none existant country " << tag << " found!" << std::endl;
			continue;
		}
		// Keeps the flags sorted by country index, which AssignCells relies on as it walks them
		// once beside the countries.
		const auto after = std::upper_bound(flags.begin(), flags.end(), flag.index, [](int index, const SFlag& other) { return index < other.index; });
		flags.insert(after, std::move(flag));
	}
	return flags;
}

// The flags carry no texture, since their pictures are already in the atlas. They come out in the
// names' order, which is index order for names made by GetExpectedNames.
std::vector<CFlagTextureMap::SFlag> CFlagTextureMap::CachedFlags(const std::vector<std::string>& names, const std::vector<std::string>& tags)
{
	std::vector<SFlag> flags;
	for (const std::string& name : names)
	{
		SFlag flag;
		flag.index = FindFlagCountry(tags, FlagTagOf(name));
		if (flag.index != 0)
			flags.push_back(std::move(flag));
	}
	return flags;
}

void CFlagTextureMap::AssignCells(const std::vector<std::string>& tags, const std::vector<SFlag>& flags)
{
	m_Coordinates.assign(static_cast<std::size_t>(m_Layout.rows), std::vector<SCoords>(static_cast<std::size_t>(m_Layout.columns)));
	auto next = flags.begin();
	// Walks countries and flags in step: the next flag either belongs to country i or is that of a
	// later one, in which case i's is missing. A country without a flag is logged but still gets
	// its cell's coordinates.
	for (int i = 1; i < m_CountryCount; ++i)
	{
		const int cell = i - 1;
		const int column = cell % m_Layout.columns;
		const int row = cell / m_Layout.columns;
		if (next != flags.end() && next->index == i)
			++next;
		else
			CLog("flagtexturemap", __LINE__, LOG_VANTOR_ERROR) << "Missing flag for " << tags[static_cast<std::size_t>(i)] << std::endl;
		// One texel in from the cell's corner. With 16 columns, 8 rows and a 1024 x 512 texture,
		// country 18 has cell 17, column 1 and row 1: u = 1 / 16 + 1 / 1024 = 0.0635 and v = 1 / 8
		// + 1 / 512 = 0.127.
		m_Coordinates[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = SCoords{static_cast<float>(column) / static_cast<float>(m_Layout.columns) + 1.0f / static_cast<float>(m_Layout.width),
			static_cast<float>(row) / static_cast<float>(m_Layout.rows) + 1.0f / static_cast<float>(m_Layout.height)};
	}
}

// Draws into a render target, then copies it to a surface in system memory that can be locked and
// encoded. The caller's target, depth surface and viewport are put back before the copy, so a
// failed copy leaves them restored too.
std::string CFlagTextureMap::DrawAtlas(CRenderDevice& device, const std::vector<SFlag>& flags) const
{
	const auto width = static_cast<uint32_t>(m_Layout.width);
	const auto height = static_cast<uint32_t>(m_Layout.height);
	CResourceRef<CTexture> target;
	CResourceRef<CSurface> copy;
	if (Failed(device.CreateTexture(width, height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, target.Receive())) ||
		Failed(device.CreateOffscreenPlainSurface(width, height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())))
		return std::string();
	CResourceRef<CSurface> surface(target->GetSurfaceLevel(0));
	CResourceRef<CSurface> previousTarget;
	CResourceRef<CSurface> previousDepth;
	const SViewportRect previousViewport = device.GetViewport();
	device.GetRenderTarget(0, previousTarget.Receive());
	device.GetDepthStencilSurface(previousDepth.Receive());
	device.SetRenderTarget(0, surface.Get());
	// The quads all lie at depth 0 and do not overlap, so no depth surface is needed.
	device.SetDepthStencilSurface(nullptr);
	SViewportRect viewport;
	viewport.width = width;
	viewport.height = height;
	device.SetViewport(viewport);

	SMatrix identity;
	SetIdentity(identity);
	device.SetTransform(TRANSFORM_WORLD, identity);
	device.SetTransform(TRANSFORM_VIEW, identity);
	// One unit is one texel, with the origin in the middle of the target and y pointing up; the
	// corners below are worked out for that.
	device.SetTransform(TRANSFORM_PROJECTION, MatrixOrthoLH(static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f));
	device.SetRenderState(RS_LIGHTING, 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);
	device.SetRenderState(RS_SRCBLEND, BLEND_ONE);
	device.SetRenderState(RS_DESTBLEND, BLEND_ZERO);
	device.SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
	device.SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
	device.SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
	device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_DISABLE);
	device.SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
	device.SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
	device.SetFVF(FVF_XYZ | FVF_TEX1);
	device.BeginScene();
	// White is what the cell of a country without a flag shows, and it keeps a drawn atlas from
	// passing for a blank one.
	device.Clear(0, nullptr, CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
	const float cellWidth = static_cast<float>(width) / static_cast<float>(m_Layout.columns);
	const float cellHeight = static_cast<float>(height) / static_cast<float>(m_Layout.rows);
	for (const SFlag& flag : flags)
	{
		const int cell = flag.index - 1;
		// In a 1024 x 512 atlas of 16 columns and 8 rows, cells are 64 x 64 and country 18 has
		// column 1, row 1: x0 = 64 - 512 = -448 and y0 = 256 - 64 = 192.
		const float x0 = static_cast<float>(cell % m_Layout.columns) * cellWidth - static_cast<float>(width) / 2.0f;
		const float y0 = static_cast<float>(height) / 2.0f - static_cast<float>(cell / m_Layout.columns) * cellHeight;
		const float x1 = x0 + cellWidth;
		const float y1 = y0 - cellHeight;
		const SFlagVertex quad[4] = {{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}};
		device.SetTexture(0, flag.texture.Get());
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, quad, sizeof(SFlagVertex));
	}
	device.EndScene();
	device.SetTexture(0, nullptr);
	// Of the render states only this one is set again; transforms, lighting, blending and filters
	// stay as set above, so later drawing must set its own.
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
	device.SetRenderTarget(0, previousTarget.Get());
	device.SetDepthStencilSurface(previousDepth.Get());
	device.SetViewport(previousViewport);

	SLockedRect locked;
	if (Failed(device.GetRenderTargetData(surface.Get(), copy.Get())) || Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
		return std::string();
	// The pitch is passed along because a locked row may be longer than width * 4 bytes.
	std::string bytes = CTgaWriter::Encode(width, height, static_cast<const uint8_t*>(locked.bits), static_cast<uint32_t>(locked.pitch));
	copy->UnlockRect();
	return bytes;
}

bool CFlagTextureMap::CreateTexture(CRenderDevice& device, const std::string& bytes)
{
	// Raised even if the loading fails, since the texture shown before is gone then as well.
	++m_Generation;
	CTextureLoader::SImageInfo info;
	std::string error;
	const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
	if (bytes.empty() || Failed(CTextureLoader::CreateFromFileInMemory(&device, ATLAS_FILE, data, bytes.size(), RESOURCE_TEXTURE, m_Texture, info, error)))
	{
		m_Texture.Reset();
		return false;
	}
	return true;
}

void CFlagTextureMap::Build(const std::string& flagFolder, const std::vector<std::string>& tags, CGraphics& graphics, const StatusFunction& status)
{
	// Drops the old atlas and coordinates first, so nothing of an earlier build outlives one that
	// ends early or without a texture.
	Clear();
	const std::vector<std::string> names = GetExpectedNames(tags);
	const std::string cacheFolder = GetCacheFolder(flagFolder);
	CRenderDevice* device = graphics.GetDevice();
	// Counts the placeholder at index 0 too, so the valid indexes are 1 to m_CountryCount - 1.
	m_CountryCount = static_cast<int>(tags.size());
	m_RebelIndex = FindFlagCountry(tags, FLAG_REBEL_TAG);
	m_Layout = ComputeLayout(m_CountryCount, m_CellWidth, m_CellHeight);

	bool rebuild = NeedsRebuild(flagFolder, names);
	if (!rebuild && device != nullptr)
	{
		std::string bytes;
		// An atlas file that cannot be read or decoded, or that holds no drawing, is made again.
		rebuild = !ReadFlagFile(cacheFolder + "/" + ATLAS_FILE, bytes) || IsBlankFlagAtlas(bytes) || !CreateTexture(*device, bytes);
	}
	if (status)
		status(rebuild ? "PROC_FLAGS" : "LOAD_FLAGS");
	if (!rebuild)
	{
		AssignCells(tags, CachedFlags(names, tags));
		return;
	}
	WriteIndexFile(cacheFolder, names);
	std::vector<SFlagColours> colours;
	const std::vector<SFlag> flags = LoadFlags(names, tags, device, colours);
	std::string colourText;
	char number[32];
	for (const SFlagColours& flag : colours)
		for (const auto& colour : flag.colours)
			for (float channel : colour)
			{
				// Nine numbers a flag, three colours of red, green and blue; one such as "0.941176
				// " takes 9 characters, well within the buffer.
				std::snprintf(number, sizeof(number), "%f ", static_cast<double>(channel));
				colourText += number;
			}
	WriteFlagFile(cacheFolder + "/" + COLOUR_FILE, colourText);
	AssignCells(tags, flags);
	if (device == nullptr)
		return;
	const std::string atlas = DrawAtlas(*device, flags);
	// A blank atlas is not saved, though it still becomes this run's texture below; an empty one
	// leaves no texture.
	if (!atlas.empty() && !IsBlankFlagAtlas(atlas))
		WriteFlagFile(cacheFolder + "/" + ATLAS_FILE, atlas);
	CreateTexture(*device, atlas);
}

CFlagTextureMap::SCoords CFlagTextureMap::GetFlagCoords(int index) const
{
	// Before a build or after Clear there is no grid to look in, so the corner of the texture is
	// given.
	if (m_Coordinates.empty())
		return SCoords{};
	const int cell = std::max(index, 1) - 1;
	// Asks again with the rebels' index, or with 1 when the tags hold no rebels. A rebel index
	// below the country count passes this test the second time.
	if (index >= m_CountryCount || cell >= m_Layout.rows * m_Layout.columns)
		return GetFlagCoords(m_RebelIndex > 0 && m_RebelIndex < m_CountryCount ? m_RebelIndex : 1);
	return m_Coordinates[static_cast<std::size_t>(cell / m_Layout.columns)][static_cast<std::size_t>(cell % m_Layout.columns)];
}

void CFlagTextureMap::GetGridSize(int& columns, int& rows) const
{
	columns = m_Layout.columns;
	rows = m_Layout.rows;
}

CFlagTextureMap::SCoords CFlagTextureMap::GetExtraCellCoords(int k) const
{
	// The cells after the last country's hold no flag: they show the rebels'.
	const int index = m_CountryCount + k;
	// With k from 0 up the index is past the last country, so the rebels' is used; if there are
	// none it is 0, which GetFlagCoords reads as 1.
	return GetFlagCoords(index < m_CountryCount ? index : m_RebelIndex);
}

void CFlagTextureMap::Clear()
{
	m_Coordinates.clear();
	m_Texture.Reset();
	++m_Generation;
}
