/*
 * Decodes still cursors, icons and animated RIFF cursors into ARGB frames and a list of timed
 * steps. Read chooses by the leading tags: a still file goes through ReadCursor and gets a single
 * step, while ReadAnimation hands each embedded icon to the same ReadCursor and then builds the
 * steps. Both add to m_frames and m_steps, which Read clears first. Failures end in Fail, so a
 * false result leaves both lists empty and the reason in m_error.
 */
#include "platform/CursorFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
	const int MAX_CURSOR_SIZE = 256;
	const uint32_t MAX_ANIMATION_FRAMES = 256;
	const double JIFFY = 1.0 / 60.0;

	uint16_t Read16(const uint8_t* p)
	{
		return static_cast<uint16_t>(p[0] | (p[1] << 8));
	}

	uint32_t Read32(const uint8_t* p)
	{
		return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
	}

	bool HasTag(const uint8_t* p, const char* tag)
	{
		return std::memcmp(p, tag, 4) == 0;
	}

	size_t RowBytes(int width, int bitCount)
	{
		// Rows are padded to 4 bytes: 33 pixels of 1 bit need 5 bytes and take (64 / 32) * 4 = 8.
		return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
	}

	// The device-independent bitmap of one cursor picture: header, palette, colour rows, mask rows (rows bottom up).
	bool DecodeBitmap(const uint8_t* data, size_t size, SCursorImage& image)
	{
		if (size < 40 || Read32(data) < 40 || Read32(data) > size)
			return false;
		int width = static_cast<int32_t>(Read32(data + 4));
		// The stored height counts colour rows and mask rows together, so a picture 32 pixels high
		// says 64.
		int height = static_cast<int32_t>(Read32(data + 8)) / 2;
		int bitCount = Read16(data + 14);
		uint32_t compression = Read32(data + 16);
		uint32_t colorsUsed = Read32(data + 32);
		if (width <= 0 || height <= 0 || width > MAX_CURSOR_SIZE || height > MAX_CURSOR_SIZE || compression != 0)
			return false;
		if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
			return false;
		// A count of 0 means the full palette of the depth, such as 16 colours at 4 bits. Above 8
		// bits the pixels carry their colours themselves.
		size_t paletteSize = bitCount <= 8 ? (colorsUsed ? colorsUsed : 1u << bitCount) : 0;
		if (paletteSize > 256u)
			return false;
		size_t paletteAt = Read32(data);
		size_t colourAt = paletteAt + paletteSize * 4;
		size_t maskAt = colourAt + RowBytes(width, bitCount) * height;
		size_t end = maskAt + RowBytes(width, 1) * height;
		// Covers the whole layout at once, so the loops below need no bounds check but the one on
		// palette indices.
		if (end > size)
			return false;

		image.width = width;
		image.height = height;
		image.pixels.assign(static_cast<size_t>(width) * height, 0);
		bool anyAlpha = false;
		for (int row = 0; row < height; ++row)
		{
			// Rows are stored bottom up: at a height of 32, row 0 of the image comes from stored
			// row 31.
			const uint8_t* colour = data + colourAt + RowBytes(width, bitCount) * (height - 1 - row);
			const uint8_t* mask = data + maskAt + RowBytes(width, 1) * (height - 1 - row);
			for (int x = 0; x < width; ++x)
			{
				uint32_t argb;
				if (bitCount == 32)
				{
					const uint8_t* p = colour + x * 4;
					argb = (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
					anyAlpha = anyAlpha || p[3] != 0;
				}
				else if (bitCount == 24)
				{
					const uint8_t* p = colour + x * 3;
					argb = (p[2] << 16) | (p[1] << 8) | p[0];
				}
				else
				{
					int perByte = 8 / bitCount;
					// The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4
					// and x = 1 by 0.
					int shift = 8 - bitCount * (x % perByte + 1);
					size_t index = (colour[x / perByte] >> shift) & ((1 << bitCount) - 1);
					// The palette may be shorter than the depth allows, so an index can point past
					// it.
					if (index >= paletteSize)
						return false;
					const uint8_t* p = data + paletteAt + index * 4;
					argb = (p[2] << 16) | (p[1] << 8) | p[0];
				}
				bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
				// A set mask bit leaves alpha at 0 whatever the colour. 32-bit pixels keep their
				// own alpha here.
				if (bitCount != 32 && !transparent)
					argb |= 0xFF000000u;
				image.pixels[static_cast<size_t>(row) * width + x] = argb;
			}
		}
		// A 32-bit picture without any alpha relies on its mask alone.
		if (bitCount == 32 && !anyAlpha)
		{
			for (int row = 0; row < height; ++row)
			{
				const uint8_t* mask = data + maskAt + RowBytes(width, 1) * (height - 1 - row);
				for (int x = 0; x < width; ++x)
					if (!((mask[x / 8] >> (7 - x % 8)) & 1))
						image.pixels[static_cast<size_t>(row) * width + x] |= 0xFF000000u;
			}
		}
		return true;
	}
}

bool CCursorFile::ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
		return Fail("cannot open " + path);
	std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	return Read(bytes);
}

bool CCursorFile::Read(const std::vector<uint8_t>& bytes)
{
	m_frames.clear();
	m_steps.clear();
	m_error.clear();
	if (bytes.size() >= 12 && HasTag(bytes.data(), "RIFF") && HasTag(bytes.data() + 8, "ACON"))
		return ReadAnimation(bytes.data(), bytes.size());
	if (!ReadCursor(bytes.data(), bytes.size()))
		return false;
	// A still picture has nothing to move on to, so its one step has a duration of 0.
	m_steps.push_back(SCursorStep{0, 0.0});
	return true;
}

bool CCursorFile::ReadCursor(const uint8_t* data, size_t size)
{
	// The second word is 1 for an icon and 2 for a cursor; both use the same directory layout.
	if (size < 6 || Read16(data) != 0 || (Read16(data + 2) != 1 && Read16(data + 2) != 2))
		return Fail("not a cursor file");
	bool isCursor = Read16(data + 2) == 2;
	int count = Read16(data + 4);
	if (count == 0 || 6 + static_cast<size_t>(count) * 16 > size)
		return Fail("cursor directory is cut short");
	// The largest picture of the file.
	int best = -1;
	int bestArea = 0;
	for (int i = 0; i < count; ++i)
	{
		const uint8_t* entry = data + 6 + i * 16;
		// A side of 256 does not fit into the byte and is stored as 0. Among equal areas the first
		// entry wins, and as an area is at least 1, best is set whenever the directory has an
		// entry.
		int area = (entry[0] ? entry[0] : 256) * (entry[1] ? entry[1] : 256);
		if (area > bestArea)
		{
			best = i;
			bestArea = area;
		}
	}
	const uint8_t* entry = data + 6 + best * 16;
	uint32_t length = Read32(entry + 8);
	uint32_t offset = Read32(entry + 12);
	// Subtracting after the offset is checked avoids a sum of offset and length that could wrap
	// round.
	if (offset > size || length > size - offset)
		return Fail("cursor picture lies outside the file");
	SCursorImage image;
	if (!DecodeBitmap(data + offset, length, image))
		return Fail("cursor picture is not a bitmap the reader knows");
	// In an icon these two fields hold colour planes and bit depth, not a hotspot.
	image.hotX = isCursor ? Read16(entry + 4) : 0;
	image.hotY = isCursor ? Read16(entry + 6) : 0;
	// A hotspot outside the picture falls back to the top left corner.
	if (image.hotX >= image.width || image.hotY >= image.height)
		image.hotX = image.hotY = 0;
	// Appended, not assigned: an animation calls this once per frame, and the order of the calls
	// gives the frame numbers.
	m_frames.push_back(image);
	return true;
}

bool CCursorFile::ReadAnimation(const uint8_t* data, size_t size)
{
	uint32_t frameCount = 0;
	uint32_t stepCount = 0;
	uint32_t displayRate = 0;
	std::vector<uint32_t> rates;
	std::vector<uint32_t> sequence;
	size_t riffEnd = Read32(data + 4) + 8u;
	// Bytes after the length the RIFF header states are ignored, and a length beyond the data is
	// cut to it.
	size_t end = riffEnd < size ? riffEnd : size;
	size_t at = 12;
	while (at + 8 <= end)
	{
		const uint8_t* chunk = data + at;
		size_t length = Read32(chunk + 4);
		if (length > end - at - 8)
			return Fail("animation chunk runs past the end of the file");
		const uint8_t* body = chunk + 8;
		if (HasTag(chunk, "anih"))
		{
			if (length < 36)
				return Fail("animation header is cut short");
			frameCount = Read32(body + 4);
			stepCount = Read32(body + 8);
			displayRate = Read32(body + 28);
			if (frameCount == 0 || frameCount > MAX_ANIMATION_FRAMES || stepCount > MAX_ANIMATION_FRAMES)
				return Fail("animation frame count out of range");
		}
		else if (HasTag(chunk, "rate") || HasTag(chunk, "seq "))
		{
			std::vector<uint32_t>& values = HasTag(chunk, "rate") ? rates : sequence;
			// Stops at 256 values, which is also the most steps a header may announce.
			for (size_t i = 0; i + 4 <= length && values.size() < MAX_ANIMATION_FRAMES; i += 4)
				values.push_back(Read32(body + i));
		}
		else if (HasTag(chunk, "LIST") && length >= 4 && HasTag(body, "fram"))
		{
			// The list's own "fram" tag takes the first 4 bytes.
			size_t inner = 4;
			while (inner + 8 <= length)
			{
				const uint8_t* icon = body + inner;
				size_t iconLength = Read32(icon + 4);
				if (iconLength > length - inner - 8)
					return Fail("animation frame runs past its list");
				// ReadCursor has already set the reason, so its failure is passed on as it is.
				if (HasTag(icon, "icon") && !ReadCursor(icon + 8, iconLength))
					return false;
				inner += 8 + iconLength + (iconLength & 1);
			}
		}
		// Chunks start at even offsets: a body of 5 bytes takes 8 + 5 + 1 = 14. Chunks with other
		// tags are passed over the same way.
		at += 8 + length + (length & 1);
	}
	// The steps are built after the walk, so the header, rates, sequence and frames may come in
	// any order.
	if (m_frames.empty() || frameCount == 0)
		return Fail("animation has no frames");
	if (stepCount == 0)
		stepCount = static_cast<uint32_t>(m_frames.size());
	for (uint32_t step = 0; step < stepCount; ++step)
	{
		// Without a sequence entry, step n shows frame n; more steps than frames then fail below.
		uint32_t frame = step < sequence.size() ? sequence[step] : step;
		if (frame >= m_frames.size())
			return Fail("animation step names a missing frame");
		// A step without its own rate lasts as long as the header says; 6 jiffies make 0.1
		// seconds.
		uint32_t jiffies = step < rates.size() ? rates[step] : displayRate;
		m_steps.push_back(SCursorStep{static_cast<int>(frame), jiffies * JIFFY});
	}
	return true;
}

bool CCursorFile::Fail(const std::string& reason)
{
	m_error = reason;
	m_frames.clear();
	m_steps.clear();
	return false;
}
