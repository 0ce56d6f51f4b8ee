/*
 * Turns RGBA pixels into the bytes of a DDS or a PNG file in memory, and writes such bytes to
 * disk. The DDS path cuts the picture into 4 x 4 blocks and packs each into 8 bytes: two end
 * colours and sixteen 2-bit indices. The PNG path filters row by row, deflates the result as a
 * whole and wraps it in chunks with checksums. The two formats store their numbers in opposite
 * byte orders, hence the two word writers.
 */
#include "ScreenFileWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace
{
// Lowest byte first, as DDS wants it: 124 becomes 7C 00 00 00.
void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back(static_cast<uint8_t>(value >> shift));
}

// Highest byte first, as PNG wants it: 124 becomes 00 00 00 7C.
void PutBigWord(std::vector<uint8_t>& out, uint32_t value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(static_cast<uint8_t>(value >> shift));
}

struct SBlockColour
{
	int r = 0;
	int g = 0;
	int b = 0;
};

// Scales to 5, 6 and 5 bits, rounding to the nearest step: a red of 128 gives (3968 + 127) / 255 =
// 16.
uint16_t To565(const SBlockColour& c)
{
	const int r = std::min(31, (c.r * 31 + 127) / 255);
	const int g = std::min(63, (c.g * 63 + 127) / 255);
	const int b = std::min(31, (c.b * 31 + 127) / 255);
	return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Repeats the top bits in the low ones so that the ends of the range survive: 31 comes back as 248
// | 7 = 255, and 16 as 128 | 4 = 132.
SBlockColour From565(uint16_t v)
{
	const int r = (v >> 11) & 31;
	const int g = (v >> 5) & 63;
	const int b = v & 31;
	return SBlockColour{(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// A weighted square of the distance, green counting most and blue least. It serves for comparing
// alone, so no root is taken.
int Distance(const SBlockColour& a, const SBlockColour& b)
{
	const int dr = a.r - b.r;
	const int dg = a.g - b.g;
	const int db = a.b - b.b;
	return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

// One 4 x 4 block: the ends of the colour line through it (the extremes along the channel of widest spread, pulled
// in by a sixteenth of their distance), then each texel's nearest of the four colours.
void EncodeBlock(const SBlockColour texels[16], std::vector<uint8_t>& out)
{
	int low[3] = {255, 255, 255};
	int high[3] = {0, 0, 0};
	for (int i = 0; i < 16; ++i)
	{
		const int channels[3] = {texels[i].r, texels[i].g, texels[i].b};
		for (int c = 0; c < 3; ++c)
		{
			low[c] = std::min(low[c], channels[c]);
			high[c] = std::max(high[c], channels[c]);
		}
	}
	// The axis: the box's diagonal, turned where the block's colours run against the widest channel.
	int widest = 0;
	for (int c = 1; c < 3; ++c)
		if (high[c] - low[c] > high[widest] - low[widest])
			widest = c;
	// Measures how each channel moves with the widest one, about the middle of the box rather than
	// the true average. A negative sum means that the channel falls while the widest rises. With
	// red spanning 0 to 200 and green falling from 100 to 0, the axis becomes 200, -100.
	long covariance[3] = {0, 0, 0};
	const int mean[3] = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
	for (int i = 0; i < 16; ++i)
	{
		const int d[3] = {texels[i].r - mean[0], texels[i].g - mean[1], texels[i].b - mean[2]};
		for (int c = 0; c < 3; ++c)
			covariance[c] += static_cast<long>(d[c]) * d[widest];
	}
	int axis[3];
	for (int c = 0; c < 3; ++c)
		axis[c] = covariance[c] < 0 ? -(high[c] - low[c]) : (high[c] - low[c]);
	int lowest = 0;
	int highest = 0;
	long lowValue = 0;
	long highValue = 0;
	// Projects the texels on the axis and keeps the two outermost, so the ends start as colours
	// the block really has. In a block of one colour all values are 0 and both ends are texel 0.
	for (int i = 0; i < 16; ++i)
	{
		const long value = static_cast<long>(texels[i].r) * axis[0] + static_cast<long>(texels[i].g) * axis[1] + static_cast<long>(texels[i].b) * axis[2];
		if (i == 0 || value < lowValue)
		{
			lowValue = value;
			lowest = i;
		}
		if (i == 0 || value > highValue)
		{
			highValue = value;
			highest = i;
		}
	}
	SBlockColour a = texels[highest];
	SBlockColour b = texels[lowest];
	// For reds of 200 and 40 the inset is 160 / 16 = 10, giving ends of 190 and 50. Both are
	// worked out from the untouched a and b.
	const SBlockColour insetA{a.r - (a.r - b.r) / 16, a.g - (a.g - b.g) / 16, a.b - (a.b - b.b) / 16};
	const SBlockColour insetB{b.r + (a.r - b.r) / 16, b.g + (a.g - b.g) / 16, b.b + (a.b - b.b) / 16};
	uint16_t c0 = To565(insetA);
	uint16_t c1 = To565(insetB);
	// The order of the ends is part of the format: c0 above c1 selects four opaque colours,
	// otherwise index 3 would mean transparent black. Equal ends cannot be ordered, so there the
	// indices stay 0 and all texels take c0.
	if (c0 < c1)
		std::swap(c0, c1);
	uint32_t indices = 0;
	if (c0 != c1)
	{
		const SBlockColour e0 = From565(c0);
		const SBlockColour e1 = From565(c1);
		const SBlockColour palette[4] = {e0, e1, {(2 * e0.r + e1.r) / 3, (2 * e0.g + e1.g) / 3, (2 * e0.b + e1.b) / 3},
			{(e0.r + 2 * e1.r) / 3, (e0.g + 2 * e1.g) / 3, (e0.b + 2 * e1.b) / 3}};
		for (int i = 0; i < 16; ++i)
		{
			int best = 0;
			for (int p = 1; p < 4; ++p)
				if (Distance(texels[i], palette[p]) < Distance(texels[i], palette[best]))
					best = p;
			// Texel i takes bits 2i and 2i + 1, so texel 6 lies in bits 12 and 13. A tie keeps the
			// lower index.
			indices |= static_cast<uint32_t>(best) << (i * 2);
		}
	}
	out.push_back(static_cast<uint8_t>(c0));
	out.push_back(static_cast<uint8_t>(c0 >> 8));
	out.push_back(static_cast<uint8_t>(c1));
	out.push_back(static_cast<uint8_t>(c1 >> 8));
	PutWord(out, indices);
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
	PutBigWord(out, static_cast<uint32_t>(data.size()));
	// The checksum covers the type and the data but not the length, so its start is noted after
	// the length is written.
	const std::size_t start = out.size();
	out.insert(out.end(), type, type + 4);
	out.insert(out.end(), data.begin(), data.end());
	const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
	PutBigWord(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. A decoder repeats the
// choice, so ties must fall in the order a, b, c. For 10, 20, 10 the estimate is 20 and b is
// taken.
int Paeth(int a, int b, int c)
{
	const int p = a + b - c;
	const int pa = std::abs(p - a);
	const int pb = std::abs(p - b);
	const int pc = std::abs(p - c);
	if (pa <= pb && pa <= pc)
		return a;
	return pb <= pc ? b : c;
}
}

std::vector<uint8_t> CScreenFileWriter::EncodeDxt1Dds(const std::vector<uint8_t>& rgba, int width, int height)
{
	constexpr uint32_t DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PIXELFORMAT = 0x1000, DDSD_LINEARSIZE = 0x80000;
	constexpr uint32_t DDPF_FOURCC = 0x4, DDSCAPS_TEXTURE = 0x1000;
	std::vector<uint8_t> out;
	out.insert(out.end(), {'D', 'D', 'S', ' '});
	PutWord(out, 124);
	PutWord(out, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_LINEARSIZE);
	PutWord(out, static_cast<uint32_t>(height));
	PutWord(out, static_cast<uint32_t>(width));
	// The size of the packed pixels at 8 bytes a block: 2048 x 1024 gives 512 * 256 * 8 = 1048576.
	PutWord(out, static_cast<uint32_t>(width / 4 * (height / 4) * 8));
	PutWord(out, 0);
	PutWord(out, 0);
	for (int i = 0; i < 11; ++i)
		PutWord(out, 0);
	PutWord(out, 32);
	PutWord(out, DDPF_FOURCC);
	out.insert(out.end(), {'D', 'X', 'T', '1'});
	for (int i = 0; i < 5; ++i)
		PutWord(out, 0);
	PutWord(out, DDSCAPS_TEXTURE);
	for (int i = 0; i < 4; ++i)
		PutWord(out, 0);
	for (int by = 0; by < height; by += 4)
		for (int bx = 0; bx < width; bx += 4)
		{
			SBlockColour texels[16];
			for (int i = 0; i < 16; ++i)
			{
				// Index i runs through the block row by row: 6 is row 1, column 2. The alpha byte
				// is not read. A size that is no multiple of 4 would make the last blocks read
				// beyond their row or the picture.
				const std::size_t at = (static_cast<std::size_t>(by + i / 4) * width + bx + i % 4) * 4;
				texels[i] = SBlockColour{rgba[at], rgba[at + 1], rgba[at + 2]};
			}
			EncodeBlock(texels, out);
		}
	return out;
}

std::vector<uint8_t> CScreenFileWriter::EncodePng(const std::vector<uint8_t>& rgba, int width, int height)
{
	const std::size_t stride = static_cast<std::size_t>(width) * 4;
	std::vector<uint8_t> raw;
	raw.reserve((stride + 1) * height);
	std::vector<uint8_t> best;
	std::vector<uint8_t> candidate(stride);
	for (int y = 0; y < height; ++y)
	{
		const uint8_t* row = rgba.data() + stride * y;
		const uint8_t* above = y > 0 ? row - stride : nullptr;
		long bestSum = -1;
		int bestFilter = 0;
		for (int filter = 0; filter < 5; ++filter)
		{
			long sum = 0;
			for (std::size_t i = 0; i < stride; ++i)
			{
				// Neighbours outside the picture count as 0, as a decoder takes them. The
				// prediction uses the unfiltered bytes of row and above, which the decoder has
				// restored by then.
				const int a = i >= 4 ? row[i - 4] : 0;
				const int b = above != nullptr ? above[i] : 0;
				const int c = above != nullptr && i >= 4 ? above[i - 4] : 0;
				const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
				candidate[i] = static_cast<uint8_t>(row[i] - predictor);
				// The difference wraps to a byte and is weighed as a signed one: 5 - 10 is stored
				// as 251 and counts 5. Small sums tend to deflate better.
				sum += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
			}
			if (bestSum < 0 || sum < bestSum)
			{
				bestSum = sum;
				bestFilter = filter;
				best = candidate;
			}
		}
		// The filter's number goes before its row, which is the extra byte in the reserved size.
		raw.push_back(static_cast<uint8_t>(bestFilter));
		raw.insert(raw.end(), best.begin(), best.end());
	}
	// Room for the worst case; compress2 replaces packedSize with the length it used, and the
	// buffer is cut to that.
	uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
	std::vector<uint8_t> packed(packedSize);
	compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
	packed.resize(packedSize);

	std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
	std::vector<uint8_t> header;
	PutBigWord(header, static_cast<uint32_t>(width));
	PutBigWord(header, static_cast<uint32_t>(height));
	header.insert(header.end(), {8, 6, 0, 0, 0});
	PutChunk(out, "IHDR", header);
	PutChunk(out, "IDAT", packed);
	PutChunk(out, "IEND", {});
	return out;
}

// Replaces a file already there. A stream that failed to open stays failed and write does nothing,
// so the one check also catches a missing folder.
bool CScreenFileWriter::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	if (!out)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}
