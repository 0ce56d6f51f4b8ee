/*
 * Wraps a C stream that the constructor opens and the destructor closes. The writing methods pass
 * through Put, which applies the line ends of text mode, and they turn a failed write into a
 * CFileException. Reads, writes, seeks and the checksum share the one stream position, so the
 * order of calls decides which bytes each of them sees.
 */
#include "core/DiscFile.h"

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/StringUtils.h"

#include <sys/stat.h>

#include <vector>

namespace
{
const char kSource[] = "discfile";
}

std::string ToNativePath(const std::string& path)
{
	std::string native = path;
	StringSlashesForward(native);
	return native;
}

// For "a/b\c.txt" this makes "a" and then "a/b". The result of mkdir is ignored because an
// existing folder also counts as an error there; a folder that is really lacking shows when the
// file is opened.
void CreatePath(const std::string& path)
{
	std::size_t start = 0;
	for (;;)
	{
		// The nearest separator of either kind, so that a path mixing them creates every folder.
		const std::size_t separator = path.find_first_of("/\\", start);
		if (separator == std::string::npos)
			return;
		// An empty part, as before a leading separator or between two in a row, names no folder
		// and is skipped.
		if (separator > start)
			::mkdir(ToNativePath(path.substr(0, separator)).c_str(), 0777);
		start = separator + 1;
	}
}

CDiscFile::CDiscFile(const std::string& name, EFileMode mode, std::string modeText)
	: CFile(name, mode, modeText)
{
	m_Write = true;
	CreatePath(name);
	// The C library on this system never translates line ends: text mode does it in Put.
	const std::string openMode = mode == FILE_UTF16 ? std::string("wb") : "wb" + modeText;
	m_Stream = std::fopen(ToNativePath(name).c_str(), openMode.c_str());
	if (!m_Stream)
		throw CFileException(kSource, __LINE__, "Could not open file: " + name);
	if (mode == FILE_UTF16)
	{
		// The mark goes straight to the stream, not through Put.
		const unsigned char mark[2] = {0xFE, 0xFF};
		std::fwrite(mark, 1, 2, m_Stream);
	}
}

CDiscFile::~CDiscFile()
{
	if (m_Stream)
		std::fclose(m_Stream);
}

bool CDiscFile::ReadNextChar(char& c)
{
	const int byte = std::fgetc(m_Stream);
	if (byte == EOF)
		return false;
	c = static_cast<char>(byte);
	return true;
}

bool CDiscFile::ReadAll(CByteBuffer& target)
{
	const std::int32_t length = GetLength();
	target.Resize(static_cast<std::size_t>(std::max(length, 0)));
	if (length > 0)
		std::fread(target.GetData(), 1, static_cast<std::size_t>(length), m_Stream);
	return true;
}

// The block is read as one item, so it is all or nothing: too few bytes left gives false, a stream
// error throws, and a size of zero or less succeeds without reading.
bool CDiscFile::Read(void* data, std::int32_t size)
{
	if (size <= 0)
		return true;
	if (std::fread(data, static_cast<std::size_t>(size), 1, m_Stream) == 1)
		return true;
	if (std::ferror(m_Stream))
		throw CFileException(kSource, __LINE__, "Error reading datafile");
	return false;
}

bool CDiscFile::ReadText(CByteBuffer& target)
{
	const std::size_t kMaxLine = 20000;
	std::string text;
	std::vector<char16_t> line;
	for (;;)
	{
		line.clear();
		bool ended = false;
		unsigned char unit[2];
		// A line that reaches the limit is cut there, and its remainder is read as the next line.
		while (line.size() < kMaxLine && std::fread(unit, 1, 2, m_Stream) == 2)
		{
			const char16_t c = static_cast<char16_t>(unit[0] | (unit[1] << 8));
			if (c == u'\n')
			{
				ended = true;
				break;
			}
			if (c != u'\r' && c != 0xFEFF)
				line.push_back(c);
		}
		if (line.empty())
			break;
		text += WideBufferToString(line.data(), static_cast<int>(line.size()));
		text += '\n';
		// A line that is below the limit and lacks a line feed means the stream has run out, so it
		// was the last one.
		if (!ended && line.size() < kMaxLine)
			break;
	}
	target.SetText(std::move(text));
	return true;
}

bool CDiscFile::Put(const void* data, std::size_t size)
{
	if (m_Mode == FILE_TEXT)
	{
		// Success is measured against the converted text, which can be longer than size: "a" with
		// a line feed is two bytes in and three bytes out.
		const std::string text = ToTextLineEnds(static_cast<const char*>(data), size);
		return std::fwrite(text.data(), 1, text.size(), m_Stream) == text.size();
	}
	// fwrite returns 0 for an empty item, so an empty write has to be accepted before it is tried.
	return size == 0 || std::fwrite(data, size, 1, m_Stream) == 1;
}

void CDiscFile::WriteString(const std::string& text)
{
	// Wide text takes two bytes for each character, so "abc" is written as 6 bytes.
	const bool written = m_Wide ? Put(ToWideUnits(text).data(), text.size() * 2) : Put(text.data(), text.size());
	if (!written)
		throw CFileException(kSource, __LINE__, "Error while writing string: " + text);
}

void CDiscFile::WriteLong(std::int32_t value)
{
	const auto bytes = CByteBuffer::LongBytes(value);
	if (!Put(bytes.data(), bytes.size()))
		throw CFileException(kSource, __LINE__, "Error while writing long");
}

void CDiscFile::WriteByte(char byte)
{
	if (!Put(&byte, 1))
		throw CFileException(kSource, __LINE__, "Error while writing byte");
}

void CDiscFile::Write(const void* data, std::int32_t size)
{
	if (size > 0 && !Put(data, static_cast<std::size_t>(size)))
		throw CFileException(kSource, __LINE__, "Error while writing data");
}

bool CDiscFile::IsGood()
{
	// The end-of-file flag is set only once a read has run past the end; directly after reading
	// exactly the last byte this is still true.
	return !std::feof(m_Stream) && !std::ferror(m_Stream);
}

bool CDiscFile::Seek(std::int32_t position)
{
	return std::fseek(m_Stream, position, SEEK_SET) == 0;
}

void CDiscFile::SeekToEnd()
{
	std::fseek(m_Stream, 0, SEEK_END);
}

bool CDiscFile::Rewind()
{
	m_AtEnd = false;
	return std::fseek(m_Stream, 0, SEEK_SET) == 0;
}

bool CDiscFile::Flush()
{
	return std::fflush(m_Stream) == 0;
}

std::int32_t CDiscFile::GetLength()
{
	// Bytes still in the stream's buffer belong to the file as well.
	std::fflush(m_Stream);
	struct stat status;
	if (::fstat(fileno(m_Stream), &status) != 0)
		return 0;
	return static_cast<std::int32_t>(status.st_size);
}

void* CDiscFile::GetHandle()
{
	return m_Stream;
}

// Sums from the current position, not from the start, and leaves the stream behind the last byte
// taken. A length of -1 sets the limit to the file's length. With 2500 bytes to go, the chunks are
// 1024, 1024 and 452.
std::uint32_t CDiscFile::GetChecksum(std::int32_t length)
{
	if (length == -1)
		length = GetLength();
	SChecksum sum;
	std::uint8_t chunk[1024];
	std::int32_t taken = 0;
	while (!std::feof(m_Stream) && taken < length)
	{
		const std::size_t want = static_cast<std::size_t>(std::min<std::int32_t>(length - taken, sizeof chunk));
		const std::size_t got = std::fread(chunk, 1, want, m_Stream);
		if (got == 0)
			break;
		sum.Add(chunk, got);
		taken += static_cast<std::int32_t>(got);
	}
	return sum.Value();
}
