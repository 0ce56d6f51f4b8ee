/*
 * Turns BMP files into one flat pixel array without row padding, and writes such an array back as
 * a BMP. Load reads the whole file, has ParseHeaders refuse what exceeds the limits or the file's
 * size, allocates the array and fills it through ReadRows or DecodeRunLength. Both place their
 * rows through MemoryRow, so the row order is settled in one spot. A failure in the headers or the
 * decoding goes through Fail, which empties the picture again. Save relies on the stride and row
 * order that loading or construction left behind.
 */
#include "graphics/Bitmap.h"

#include "core/ByteBuffer.h"
#include "core/File.h"
#include "core/Log.h"

#include <algorithm>
#include <cstring>

// Filled by ParseHeaders as it goes. A refusal can leave it half filled, so Load uses it only
// after an empty reason.
struct CBitmap::SHeader
{
	std::uint32_t dataOffset = 0;
	std::uint32_t infoSize = 0;
	std::int32_t width = 0;
	// Positive when the file's first row is the bottom one, negative when it is the top one.
	std::int32_t height = 0;
	int bits = 0;
	std::uint32_t compression = 0;
	std::uint32_t coloursUsed = 0;
};

namespace
{
constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::size_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t COMPRESSION_NONE = 0;
constexpr std::uint32_t COMPRESSION_RLE8 = 1;

std::uint32_t ReadU32(const std::uint8_t* at)
{
	// Each byte is widened before its shift: a top byte of 128 or more, shifted by 24 as a plain
	// int, would reach the sign bit.
	return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16
		| static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* at)
{
	return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void PutU16(CByteBuffer& out, std::uint16_t value)
{
	out.PushBack(static_cast<std::uint8_t>(value));
	out.PushBack(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(CByteBuffer& out, std::uint32_t value)
{
	out.AppendLong(static_cast<std::int32_t>(value));
}

// Bytes a row of the picture takes in memory.
int MemoryRowSize(int width, int bits)
{
	// One-bit pixels stay packed eight to a byte: 10 pixels take (10 + 7) / 8 = 2 bytes.
	return bits == 1 ? (width + 7) / 8 : width * (bits / 8);
}

// Bytes a row takes in the file: padded to whole 32-bit words.
std::size_t FileRowSize(int width, int bits)
{
	// Three pixels of 24 bits take (72 + 31) / 32 * 4 = 12 bytes here, against 9 in memory.
	return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}
}

CBitmap::CBitmap() = default;

CBitmap::CBitmap(int width, int height, int bits)
{
	if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
	{
		CLog("bitmap", __LINE__, LOG_SYSTEM_DEBUG) << "Illegal bitdepth" << std::endl;
		return;
	}
	m_Width = width;
	m_Height = height;
	m_BitsPerPixel = bits;
	m_BytesPerPixel = bits / 8;
	// Shifting a 32-bit int by 32 is undefined, so that depth is set apart.
	m_ColourCount = bits == 32 ? 0 : 1 << bits;
	m_Stride = width * m_BytesPerPixel;
	m_Pixels.assign(static_cast<std::size_t>(m_Stride) * height + 7, 0);
}

CBitmap::~CBitmap() = default;

// Keeps the depth, colour count, row order and error text. Load sets the first three anew for a
// picture it accepts.
void CBitmap::Clear()
{
	m_Width = 0;
	m_Height = 0;
	m_Stride = 0;
	m_Pixels.clear();
}

// The result is always false, so Load can return the call directly.
bool CBitmap::Fail(const CFile& file, const std::string& reason)
{
	Clear();
	m_Error = "Could not read the picture " + file.GetName() + ": " + reason;
	CLog("bitmap", __LINE__, LOG_VANTOR_ERROR) << m_Error << std::endl;
	return false;
}

bool CBitmap::Reload(CFile& file)
{
	Clear();
	// Load is virtual, so a derived class's own Load runs here too.
	return Load(file, ROWS_TOP_FIRST);
}

std::string CBitmap::ParseHeaders(const std::uint8_t* data, std::size_t size, SHeader& header)
{
	if (size < 2 || data[0] != 'B' || data[1] != 'M')
		return "Attempting to load an illegal bitmap-type with a corrupt header.";
	// Eighteen bytes reach the end of the info header's size field, which must be known before the
	// rest is read in this layout.
	if (size < FILE_HEADER_SIZE + 4)
		return "the file ends inside its headers";
	header.dataOffset = ReadU32(data + 10);
	header.infoSize = ReadU32(data + FILE_HEADER_SIZE);
	if (header.infoSize < INFO_HEADER_SIZE)
		return "an info header of " + std::to_string(header.infoSize) + " bytes is not supported";
	if (size < FILE_HEADER_SIZE + INFO_HEADER_SIZE)
		return "the file ends inside its headers";
	const std::uint8_t* info = data + FILE_HEADER_SIZE;
	header.width = static_cast<std::int32_t>(ReadU32(info + 4));
	header.height = static_cast<std::int32_t>(ReadU32(info + 8));
	header.bits = ReadU16(info + 14);
	header.compression = ReadU32(info + 16);
	header.coloursUsed = ReadU32(info + 32);
	if (header.bits != 1 && header.bits != 8 && header.bits != 16 && header.bits != 24)
		return "We do not support bitdepth at " + std::to_string(header.bits);
	const bool runLength = header.compression == COMPRESSION_RLE8;
	// Run-length data need a positive height because DecodeRunLength counts its rows from the
	// bottom.
	if (header.compression != COMPRESSION_NONE && !(runLength && header.bits == 8 && header.height > 0))
		return "compression " + std::to_string(header.compression) + " is not supported with " + std::to_string(header.bits)
			+ " bits per pixel";
	// The lowest height has no positive counterpart; it is as far out of range as any other.
	const std::int64_t height = header.height < 0 ? -static_cast<std::int64_t>(header.height) : header.height;
	// The sides are tested first, so MemoryRowSize sees widths of at most 32768 and its int
	// product stays small. The byte limit still matters: 32768 x 8192 at 8 bits is exactly the 256
	// MB allowed, and one more row is refused.
	if (header.width < 1 || header.width > MAX_SIDE || height < 1 || height > MAX_SIDE
		|| static_cast<std::size_t>(MemoryRowSize(header.width, header.bits)) * static_cast<std::size_t>(height) > MAX_PIXEL_BYTES)
		return "a size of " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels is not supported";
	// A gap after the headers is accepted, which is where a palette lies; its entries are not
	// read.
	if (header.dataOffset < FILE_HEADER_SIZE + header.infoSize || header.dataOffset > size)
		return "the pixel data offset " + std::to_string(header.dataOffset) + " lies outside the file";
	// ReadRows copies without checks of its own and depends on this test. The length of run-length
	// data does not follow from the picture's size, so DecodeRunLength checks as it reads.
	if (!runLength && FileRowSize(header.width, header.bits) * static_cast<std::size_t>(height) > size - header.dataOffset)
		return "the file ends inside its pixel data";
	return std::string();
}

bool CBitmap::Load(CFile& file, ERowOrder order)
{
	Clear();
	// Clear leaves the error text alone, so an earlier failure would otherwise show after a
	// success.
	m_Error.clear();
	CByteBuffer buffer;
	file.ReadAll(buffer);
	SHeader header;
	const std::string reason = ParseHeaders(buffer.GetData(), buffer.GetSize(), header);
	if (!reason.empty())
		return Fail(file, reason);

	m_Width = header.width;
	m_Height = header.height < 0 ? -header.height : header.height;
	m_BitsPerPixel = header.bits;
	m_BytesPerPixel = header.bits == 1 ? 1 : header.bits / 8;
	m_ColourCount = static_cast<int>(header.coloursUsed);
	m_Stride = MemoryRowSize(m_Width, m_BitsPerPixel);
	m_TopDown = order == ROWS_TOP_FIRST;
	// The zeros matter for run-length data: pixels passed over by a jump or an early row end are
	// not written and keep this value.
	m_Pixels.assign(static_cast<std::size_t>(m_Stride) * m_Height + 7, 0);

	const std::uint8_t* pixels = buffer.GetData() + header.dataOffset;
	if (header.compression == COMPRESSION_NONE)
		ReadRows(pixels, header, order);
	else if (!DecodeRunLength(pixels, buffer.GetSize() - header.dataOffset, order))
		return Fail(file, "its run-length data are broken or end early");
	return true;
}

int CBitmap::MemoryRow(int rowFromTop, ERowOrder order) const
{
	// In a picture of 3 rows the top row goes to memory row 0, or to 3 - 1 - 0 = 2 with the bottom
	// row first.
	return order == ROWS_TOP_FIRST ? rowFromTop : m_Height - 1 - rowFromTop;
}

void CBitmap::ReadRows(const std::uint8_t* data, const SHeader& header, ERowOrder order)
{
	const std::size_t fileRow = FileRowSize(m_Width, m_BitsPerPixel);
	const bool bottomUp = header.height > 0;
	for (int row = 0; row < m_Height; ++row)
	{
		const int rowFromTop = bottomUp ? m_Height - 1 - row : row;
		// The step through the file is the padded row, but only the stride is copied, so the
		// padding stays behind.
		std::memcpy(&m_Pixels[static_cast<std::size_t>(MemoryRow(rowFromTop, order)) * m_Stride], data + fileRow * row,
			static_cast<std::size_t>(m_Stride));
	}
}

bool CBitmap::DecodeRunLength(const std::uint8_t* data, std::size_t size, ERowOrder order)
{
	int x = 0;
	int rowFromBottom = 0;
	std::size_t at = 0;
	// Writes count bytes at the current position; false when they do not fit the row.
	auto put = [&](const std::uint8_t* bytes, int count, bool repeat) {
		// Tested before the address is formed, since a jump or row end may have left the position
		// above the last row.
		if (rowFromBottom >= m_Height || x + count > m_Width)
			return false;
		std::uint8_t* target = &m_Pixels[static_cast<std::size_t>(MemoryRow(m_Height - 1 - rowFromBottom, order)) * m_Stride + x];
		for (int i = 0; i < count; ++i)
			target[i] = repeat ? bytes[0] : bytes[i];
		x += count;
		return true;
	};
	while (at + 2 <= size)
	{
		const int count = data[at];
		const int code = data[at + 1];
		at += 2;
		// A count above 0 is a run: the pair 3, 7 writes three bytes of 7. After a count of 0 the
		// second byte is a command: 0 ends the row, 1 ends the picture, 2 jumps, and 3 or more
		// announces that many literal bytes.
		if (count > 0)
		{
			const std::uint8_t value = static_cast<std::uint8_t>(code);
			if (!put(&value, count, true))
				return false;
			continue;
		}
		if (code == 0)
		{
			++rowFromBottom;
			x = 0;
		}
		else if (code == 1)
			return true;
		else if (code == 2)
		{
			if (at + 2 > size)
				return false;
			x += data[at];
			rowFromBottom += data[at + 1];
			at += 2;
			// The position may rest just behind the last pixel of a row; a write from there fails
			// in put, as does one above the top row.
			if (x > m_Width)
				return false;
		}
		else
		{
			const std::size_t literal = static_cast<std::size_t>(code);
			if (at + literal > size || !put(data + at, code, false))
				return false;
			// Literals are padded to an even length, so 3 bytes advance by 4. A missing pad byte
			// at the very end is harmless, because the loop condition then stops.
			at += literal + (literal & 1);
		}
	}
	// Data without the end mark are whole only when every row has been finished.
	return rowFromBottom >= m_Height;
}

void CBitmap::Save(CFile& file) const
{
	// Depth 0, that of a picture never filled, also becomes 32; having no rows, it yields headers
	// alone.
	const int bits = m_BitsPerPixel == 1 || m_BitsPerPixel == 8 || m_BitsPerPixel == 16 || m_BitsPerPixel == 24 ? m_BitsPerPixel : 32;
	const int paletteEntries = bits == 1 ? 2 : bits == 8 ? 256 : 0;
	const std::size_t fileRow = FileRowSize(m_Width, bits);
	// With 8 bits the pixels start at 14 + 40 + 256 * 4 = 1078.
	const std::uint32_t dataOffset = static_cast<std::uint32_t>(FILE_HEADER_SIZE + INFO_HEADER_SIZE + paletteEntries * 4);
	CByteBuffer out = CByteBuffer::WithCapacity(dataOffset + fileRow * m_Height);
	out.PushBack('B');
	out.PushBack('M');
	PutU32(out, static_cast<std::uint32_t>(dataOffset + fileRow * m_Height));
	PutU32(out, 0);
	PutU32(out, dataOffset);
	PutU32(out, INFO_HEADER_SIZE);
	PutU32(out, static_cast<std::uint32_t>(m_Width));
	// A positive height declares the bottom row first, so the row loop below has to write in that
	// order.
	PutU32(out, static_cast<std::uint32_t>(m_Height));
	PutU16(out, 1);
	PutU16(out, static_cast<std::uint16_t>(bits));
	PutU32(out, COMPRESSION_NONE);
	PutU32(out, 0);
	PutU32(out, 2834);
	PutU32(out, 2834);
	PutU32(out, 0);
	PutU32(out, 0);
	for (int i = 0; i < paletteEntries; ++i)
	{
		// An even ramp: 256 entries give grey i for entry i, two entries give 0 and 255. Load
		// keeps no palette, so a loaded file's own colours are not written back.
		const std::uint8_t grey = static_cast<std::uint8_t>(i * 255 / (paletteEntries - 1));
		const std::uint8_t entry[4] = {grey, grey, grey, 0};
		out.Append(entry, sizeof(entry));
	}
	const int memoryRow = bits == 1 ? m_Stride : m_Width * (bits / 8);
	for (int row = 0; row < m_Height; ++row)
	{
		const int source = m_TopDown ? m_Height - 1 - row : row;
		const std::uint8_t* first = &m_Pixels[static_cast<std::size_t>(source) * m_Stride];
		// Taking the least of the three keeps the read inside the memory row and the padding
		// length from wrapping below zero.
		const std::size_t stored = std::min(static_cast<std::size_t>(std::min(memoryRow, m_Stride)), fileRow);
		out.Append(first, stored);
		const std::vector<std::uint8_t> padding(fileRow - stored, 0);
		out.Append(padding.data(), padding.size());
	}
	file.Write(out.GetData(), static_cast<std::int32_t>(out.GetSize()));
}
