// The engine's picture: Windows BMP files read into, and written from, a plain array of pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFile;

class CBitmap
{
public:
	// Which row of the picture memory row 0 holds.
	enum ERowOrder
	{
		ROWS_TOP_FIRST,
		ROWS_BOTTOM_FIRST,
	};

	// The largest side a loaded picture may have, and the most memory its pixels may take.
	static constexpr int MAX_SIDE = 32768;
	static constexpr std::size_t MAX_PIXEL_BYTES = 256u * 1024 * 1024;

	CBitmap();
	// A picture of 8, 16, 24 or 32 bits per pixel made in memory, rows top first; other depths make
	// an empty picture and log "Illegal bitdepth".
	CBitmap(int width, int height, int bits);
	virtual ~CBitmap();
	CBitmap(const CBitmap&) = delete;
	CBitmap& operator=(const CBitmap&) = delete;

	// Reads a BMP file of 1, 8, 16 or 24 bits per pixel, uncompressed or run-length coded (8 bits),
	// as its headers describe it: the pixel data offset, the info header's size and the row order
	// its height gives. False, with the reason logged and kept for GetError, for any file it cannot
	// read whole; the picture is then empty.
	virtual bool Load(CFile& file, ERowOrder order = ROWS_TOP_FIRST);
	// Frees the pixels, then loads the file with rows top first.
	virtual bool Reload(CFile& file);
	// Writes an uncompressed BMP file, bottom row first; 8-bit pictures get a grey palette.
	virtual void Save(CFile& file) const;

	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }
	int GetBytesPerPixel() const { return m_BytesPerPixel; }
	int GetBitsPerPixel() const { return m_BitsPerPixel; }
	// 2 to the bits for pictures made in memory (0 for 32 bits); the header's colours-used value for loaded ones.
	int GetColourCount() const { return m_ColourCount; }
	// Bytes from one memory row to the next.
	int GetStride() const { return m_Stride; }
	// Whether memory row 0 is the top row of the picture.
	bool IsTopDown() const { return m_TopDown; }
	bool IsEmpty() const { return m_Pixels.empty(); }
	const std::uint8_t* GetPixels() const { return m_Pixels.data(); }
	std::uint8_t* GetPixels() { return m_Pixels.data(); }
	// The first byte of a pixel; the caller keeps x and y inside the picture.
	const std::uint8_t* GetPixel(int x, int y) const { return &m_Pixels[static_cast<std::size_t>(y) * m_Stride + static_cast<std::size_t>(x) * m_BytesPerPixel]; }
	// Why the last Load failed, with the file's name; empty after a successful one.
	const std::string& GetError() const { return m_Error; }

private:
	struct SHeader;

	// Why the headers describe no picture the reader can take whole; empty when they do.
	static std::string ParseHeaders(const std::uint8_t* data, std::size_t size, SHeader& header);
	bool Fail(const CFile& file, const std::string& reason);
	void Clear();
	// Stores the rows of an uncompressed picture, whose data the caller has found whole.
	void ReadRows(const std::uint8_t* data, const SHeader& header, ERowOrder order);
	// Decodes 8-bit run-length data; false for data that runs past the picture or ends before its end mark.
	bool DecodeRunLength(const std::uint8_t* data, std::size_t size, ERowOrder order);
	// The memory row of the picture's row counted from its top.
	int MemoryRow(int rowFromTop, ERowOrder order) const;

	int m_Width = 0;
	int m_Height = 0;
	int m_BytesPerPixel = 0;
	int m_BitsPerPixel = 0;
	int m_ColourCount = 0;
	int m_Stride = 0;
	bool m_TopDown = true;
	std::vector<std::uint8_t> m_Pixels;
	std::string m_Error;
};
