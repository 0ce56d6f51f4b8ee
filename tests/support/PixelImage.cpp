/*
 * Holds a picture as bytes and judges it against a reference PNG. MatchesReference ties the parts
 * together: it either writes the picture as the new reference or loads the old one and counts the
 * differing pixels, and beyond the budget it leaves the picture and a difference picture on disk.
 * Pixels pass in and out as 0xAARRGGBB numbers, while the bytes stay in the order the PNG
 * functions use, so saving and loading need no conversion.
 */
#include "PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
	std::string Stem(const std::string& path)
	{
		return std::filesystem::path(path).stem().string();
	}

	// The folder an environment variable names, created; empty when it is unset.
	std::string FolderFrom(const char* variable)
	{
		const char* folder = std::getenv(variable);
		if (folder == nullptr || *folder == '\0')
			return "";
		std::filesystem::create_directories(folder);
		return folder;
	}
}

CPixelImage::CPixelImage(int width, int height)
	: m_Width(width)
	, m_Height(height)
	, m_Bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
{
}

// The caller keeps x and y inside the picture. At a width of 10, pixel (3, 2) starts at byte (2 *
// 10 + 3) * 4 = 92.
uint32_t CPixelImage::GetPixel(int x, int y) const
{
	const uint8_t* p = &m_Bytes[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
	return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

void CPixelImage::SetPixel(int x, int y, uint32_t argb)
{
	uint8_t* p = &m_Bytes[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
	p[0] = static_cast<uint8_t>(argb >> 16);
	p[1] = static_cast<uint8_t>(argb >> 8);
	p[2] = static_cast<uint8_t>(argb);
	p[3] = static_cast<uint8_t>(argb >> 24);
}

bool CPixelImage::SavePng(const std::string& path) const
{
	return stbi_write_png(path.c_str(), m_Width, m_Height, 4, m_Bytes.data(), m_Width * 4) != 0;
}

bool CPixelImage::LoadPng(const std::string& path, CPixelImage& image)
{
	int width = 0;
	int height = 0;
	int channels = 0;
	// The final 4 asks for four channels whatever the file holds, so the copy below fits m_Bytes
	// exactly; the file's own count in channels is not used.
	stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
	if (pixels == nullptr)
		return false;
	// Replaced only once the file has been read, so a failed load leaves the caller's picture as
	// it was.
	image = CPixelImage(width, height);
	std::copy(pixels, pixels + image.m_Bytes.size(), image.m_Bytes.begin());
	stbi_image_free(pixels);
	return true;
}

int CPixelImage::CountDifferences(const CPixelImage& other, int tolerance) const
{
	if (m_Width != other.m_Width || m_Height != other.m_Height)
		return std::max(m_Width * m_Height, other.m_Width * other.m_Height);
	int count = 0;
	for (size_t i = 0; i < m_Bytes.size(); i += 4)
		for (size_t c = 0; c < 4; ++c)
			if (std::abs(m_Bytes[i + c] - other.m_Bytes[i + c]) > tolerance)
			{
				++count;
				// A pixel counts once, however many of its channels differ.
				break;
			}
	return count;
}

CPixelImage CPixelImage::DifferenceTo(const CPixelImage& other, int tolerance) const
{
	CPixelImage difference(m_Width, m_Height);
	for (int y = 0; y < m_Height; ++y)
		for (int x = 0; x < m_Width; ++x)
		{
			const bool inside = x < other.m_Width && y < other.m_Height;
			const uint32_t mine = GetPixel(x, y);
			const uint32_t theirs = inside ? other.GetPixel(x, y) : 0;
			// A pixel the other picture lacks is red at any tolerance; the loop is then skipped,
			// so the 0 in theirs is never compared.
			bool differs = !inside;
			for (int shift = 0; shift < 32 && !differs; shift += 8)
				differs = std::abs(static_cast<int>((mine >> shift) & 0xFF) - static_cast<int>((theirs >> shift) & 0xFF)) > tolerance;
			// Dividing the sum by 12 gives a quarter of the mean, so white becomes 765 / 12 = 63
			// and the red stands out.
			const uint32_t grey = (((mine >> 16) & 0xFF) + ((mine >> 8) & 0xFF) + (mine & 0xFF)) / 12;
			difference.SetPixel(x, y, differs ? 0xFFFF0000u : (0xFF000000u | (grey << 16) | (grey << 8) | grey));
		}
	return difference;
}

CPixelImage CPixelImage::Shrunk(int factor) const
{
	// Columns and rows left over are dropped: a width of 1025 by factor 4 gives 256, without the
	// last column.
	CPixelImage shrunk(m_Width / factor, m_Height / factor);
	for (int y = 0; y < shrunk.m_Height; ++y)
		for (int x = 0; x < shrunk.m_Width; ++x)
		{
			uint32_t sums[4] = {0, 0, 0, 0};
			for (int dy = 0; dy < factor; ++dy)
				for (int dx = 0; dx < factor; ++dx)
				{
					const uint32_t pixel = GetPixel(x * factor + dx, y * factor + dy);
					for (int channel = 0; channel < 4; ++channel)
						sums[channel] += (pixel >> (channel * 8)) & 0xFF;
				}
			uint32_t mean = 0;
			const uint32_t count = static_cast<uint32_t>(factor * factor);
			for (int channel = 0; channel < 4; ++channel)
				mean |= ((sums[channel] + count / 2) / count) << (channel * 8);
			shrunk.SetPixel(x, y, mean);
		}
	return shrunk;
}

CPixelImage CPixelImage::Cropped(int x, int y, int width, int height) const
{
	// At a picture width of 100, x = 90 and a width of 20 give 10; x = 120 gives 0 instead of a
	// negative size.
	width = std::max(0, std::min(width, m_Width - x));
	height = std::max(0, std::min(height, m_Height - y));
	CPixelImage part(width, height);
	for (int row = 0; row < height; ++row)
		for (int column = 0; column < width; ++column)
			part.SetPixel(column, row, GetPixel(x + column, y + row));
	return part;
}

::testing::AssertionResult MatchesReference(const CPixelImage& actual, const std::string& referencePath, int tolerance)
{
	const std::string name = Stem(referencePath);
	const std::string output = FolderFrom("TALVORA_PIXEL_OUTPUT");
	// Comes before the accept and compare steps, so passing pictures are written too.
	if (!output.empty())
		actual.SavePng(output + "/" + name + ".png");
	const char* accept = std::getenv("TALVORA_ACCEPT_PIXELS");
	// Only the exact value 1 accepts; the test then succeeds without comparing.
	if (accept != nullptr && std::string(accept) == "1")
	{
		if (!actual.SavePng(referencePath))
			return ::testing::AssertionFailure() << "Could not write the reference " << referencePath;
		return ::testing::AssertionSuccess() << "wrote the reference " << referencePath;
	}
	CPixelImage reference;
	const bool loaded = CPixelImage::LoadPng(referencePath, reference);
	// Whole-number division: 256 x 256 pixels allow 65 outliers, a picture under 1000 pixels none.
	const int budget = actual.GetWidth() * actual.GetHeight() / 1000;
	const int differences = loaded ? actual.CountDifferences(reference, tolerance) : actual.GetWidth() * actual.GetHeight();
	if (loaded && differences <= budget)
		return ::testing::AssertionSuccess();
	const std::string failures = std::string(TALVORA_BINARY_DIR) + "/pixel-failures";
	std::filesystem::create_directories(failures);
	const std::string actualPath = failures + "/" + name + ".actual.png";
	actual.SavePng(actualPath);
	::testing::AssertionResult result = ::testing::AssertionFailure();
	if (!loaded)
		return result << "No reference picture " << referencePath << "; the picture drawn is " << actualPath
					  << " (TALVORA_ACCEPT_PIXELS=1 keeps it as the reference)";
	const std::string differencePath = failures + "/" + name + ".difference.png";
	actual.DifferenceTo(reference, tolerance).SavePng(differencePath);
	return result << differences << " pixels differ from " << referencePath << " by more than " << tolerance << " (at most " << budget
				  << " may); the picture drawn is " << actualPath << ", the differences in red " << differencePath;
}
