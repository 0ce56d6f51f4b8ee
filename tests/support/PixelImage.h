// A picture read back from a render device, compared by pixel tests with their reference pictures.
//
// Red, green, blue and alpha bytes with rows top first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class CPixelImage
{
public:
	CPixelImage() = default;
	CPixelImage(int width, int height);

	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }
	// The pixel as 0xAARRGGBB.
	uint32_t GetPixel(int x, int y) const;
	void SetPixel(int x, int y, uint32_t argb);
	const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

	// False when the file cannot be written or read as a PNG picture.
	bool SavePng(const std::string& path) const;
	static bool LoadPng(const std::string& path, CPixelImage& image);

	// How many pixels differ from the other picture by more than the tolerance in some channel;
	// every pixel when the sizes differ.
	int CountDifferences(const CPixelImage& other, int tolerance) const;
	// The pixels as the other picture shows them dimmed, and those differing beyond the tolerance in red.
	CPixelImage DifferenceTo(const CPixelImage& other, int tolerance) const;
	// The picture a factor smaller, each pixel the mean of a square of factor x factor; a small reference of a whole
	// large screen.
	CPixelImage Shrunk(int factor) const;
	// The box of the picture at (x, y), clipped to it; a full-size reference of a part of a large screen.
	CPixelImage Cropped(int x, int y, int width, int height) const;

private:
	int m_Width = 0;
	int m_Height = 0;
	std::vector<uint8_t> m_Bytes;
};

// Compares the picture with the reference PNG: equal when no channel of more pixels than the outlier
// budget (a thousandth of the picture) differs by more than the tolerance. On a failure the actual
// picture and the difference are written to pixel-failures/ in the build folder and named in the
// message. TALVORA_ACCEPT_PIXELS=1 writes the actual picture as the reference instead, and
// TALVORA_PIXEL_OUTPUT=folder writes every compared picture there, to look at what a test draws.
::testing::AssertionResult MatchesReference(const CPixelImage& actual, const std::string& referencePath, int tolerance = 2);
