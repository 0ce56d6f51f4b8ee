/*
 * Packs a mesh animation into one string of bytes and rebuilds it from such bytes, with two outer
 * functions that keep them in a file. Encoding checks that all counts fit, then appends the fields
 * in exactly the order in which decoding takes them, so a change of layout has to be made on both
 * sides and needs a new version number. Decoding goes through header, indices, names and frames
 * with one reader, whose position is what ties these steps together. The animation is changed only
 * after the last frame has been read.
 */
#include "graphics/AnimationCache.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/MeshAnimation.h"

static_assert(std::endian::native == std::endian::little, "the cache is read and written in the machine's byte order");

namespace
{
// sizeof gives 6 here, the NUL included, and that is the length both written and compared.
constexpr char CACHE_MAGIC[6] = {'Z', 'E', 'L', 'A', 'B', '\0'};
constexpr uint32_t CACHE_VERSION = 0x00040001;
// 65535, the largest count or length PutCount can store without loss.
constexpr size_t CACHE_LIMIT = std::numeric_limits<uint16_t>::max();

// Appends raw values to a string the caller owns; the string has to outlive the writer.
class CCacheWriter
{
public:
	explicit CCacheWriter(std::string& bytes) : m_Bytes(bytes) {}

	template<class T>
	void Put(T value)
	{
		// Values are put one at a time, not as a whole struct, because the copy would carry a
		// struct's padding into the file.
		char raw[sizeof(T)];
		std::memcpy(raw, &value, sizeof(T));
		m_Bytes.append(raw, sizeof(T));
	}
	// The cast drops the high bits, so 65536 would be stored as 0; FitsCache has to accept the
	// animation before counts come here.
	void PutCount(size_t count) { Put(static_cast<uint16_t>(count)); }
	// The text and its NUL.
	void PutText(const std::string& text) { m_Bytes.append(text.c_str(), text.size() + 1); }

private:
	std::string& m_Bytes;
};

// Takes values off the bytes; every take is checked against the bytes left.
class CCacheReader
{
public:
	CCacheReader(const char* data, size_t size) : m_Data(data), m_Left(size) {}

	bool Take(void* out, size_t size)
	{
		// A refused take moves nothing, so the position still matches the bytes left.
		if (size > m_Left)
			return false;
		// An empty vector may answer null from data(), and memcpy is not to be called with null
		// even for no bytes.
		if (size == 0)
			return true;
		std::memcpy(out, m_Data, size);
		m_Data += size;
		m_Left -= size;
		return true;
	}
	template<class T>
	bool Get(T& value)
	{
		return Take(&value, sizeof(T));
	}
	// A 16-bit length, that many bytes and one more (the NUL).
	bool GetText(std::string& text, uint16_t length)
	{
		// The NUL counts too: a length of 4 needs 5 bytes left.
		if (static_cast<size_t>(length) + 1 > m_Left)
			return false;
		// The length decides where the text ends, so a NUL inside it would be kept.
		text.assign(m_Data, length);
		m_Data += length + 1;
		m_Left -= static_cast<size_t>(length) + 1;
		return true;
	}
	// The count of items of that many bytes each fits in the bytes left.
	bool Holds(size_t count, size_t itemSize) const { return count <= m_Left / itemSize; }

private:
	// The pointer and the bytes left always move by the same amount, which keeps their sum at the
	// end of the data.
	const char* m_Data;
	size_t m_Left;
};

// The first frame speaks for the whole animation: its indices, triangle count and locator names
// are the ones stored. Later frames are therefore checked only for what is written per frame,
// their locators and vertices.
bool FitsCache(const CMeshAnimation& animation)
{
	const auto& frames = animation.GetFrames();
	if (frames.size() > CACHE_LIMIT || animation.GetTextureFile().size() > CACHE_LIMIT)
		return false;
	if (frames.empty())
		return true;
	const CMeshAnimationFrame& first = *frames.front();
	if (first.GetIndices().size() > CACHE_LIMIT || first.GetTriangleCount() < 0 || static_cast<size_t>(first.GetTriangleCount()) > CACHE_LIMIT)
		return false;
	for (const auto& [name, matrix] : first.GetLocators())
		if (name.size() > CACHE_LIMIT)
			return false;
	// Matrices are stored without names and get the first frame's names by position, so a frame
	// may have fewer locators but not more.
	for (const auto& frame : frames)
		if (frame->GetLocators().size() > first.GetLocators().size() || frame->GetVertices().size() > CACHE_LIMIT)
			return false;
	return true;
}

void PutCacheMatrix(CCacheWriter& out, const SMatrix& matrix)
{
	// Rows run fastest: m[1][0] is the second float written and m[0][1] the fifth.
	for (int column = 0; column < 4; ++column)
		for (int row = 0; row < 4; ++row)
			out.Put(matrix.m[row][column]);
}

bool GetCacheMatrix(CCacheReader& in, SMatrix& matrix)
{
	// All 16 floats are taken in one step, so the matrix is untouched when they are not all there.
	float numbers[16];
	if (!in.Take(numbers, sizeof(numbers)))
		return false;
	for (int column = 0; column < 4; ++column)
		for (int row = 0; row < 4; ++row)
			matrix.m[row][column] = numbers[column * 4 + row];
	return true;
}

struct SCacheHeader
{
	uint16_t frames = 0;
	uint16_t indices = 0;
	uint16_t triangles = 0;
	float speed = 0.0f;
	uint16_t effectStartFrame = 0;
	std::string textureFile;
};

bool GetCacheHeader(CCacheReader& in, SCacheHeader& header, std::string& error)
{
	char magic[sizeof(CACHE_MAGIC)];
	uint32_t version = 0;
	// The order of the tests matters: magic and version are compared only once both have been
	// filled.
	if (!in.Take(magic, sizeof(magic)) || !in.Get(version) || std::memcmp(magic, CACHE_MAGIC, sizeof(magic)) != 0 || version != CACHE_VERSION)
	{
		error = "not a mesh animation cache of this version";
		return false;
	}
	uint16_t length = 0;
	// && evaluates from left to right, so the order of the operands is the order of the fields in
	// the file.
	if (in.Get(header.frames) && in.Get(header.indices) && in.Get(header.triangles) && in.Get(header.speed) && in.Get(header.effectStartFrame)
		&& in.Get(length) && in.GetText(header.textureFile, length))
		return true;
	error = "the header ends early";
	return false;
}

bool GetCacheFrame(CCacheReader& in, const std::vector<std::string>& names, CMeshAnimationFrame& frame)
{
	uint16_t locators = 0;
	// This bound keeps names[j] in range below; a frame with 2 locators out of 3 names gets the
	// first two names.
	if (!in.Get(locators) || locators > names.size())
		return false;
	for (size_t j = 0; j < locators; ++j)
	{
		SMatrix matrix;
		if (!GetCacheMatrix(in, matrix))
			return false;
		frame.SetLocator(names[j], matrix);
	}
	uint16_t floats = 0;
	// Checked before the vector is allocated, so a false count costs no memory and the Take below
	// cannot fail. With 10 bytes left, 10 / 4 allows 2 floats.
	if (!in.Get(floats) || !in.Holds(floats, sizeof(float)))
		return false;
	std::vector<float> vertices(floats);
	in.Take(vertices.data(), vertices.size() * sizeof(float));
	frame.SetVertices(std::move(vertices));
	return true;
}

bool GetCacheBody(CCacheReader& in, const SCacheHeader& header, std::vector<std::unique_ptr<CMeshAnimationFrame>>& frames)
{
	// As with the vertices, this test is why the result of the Take below needs no check.
	if (!in.Holds(header.indices, sizeof(uint16_t)))
		return false;
	std::vector<uint16_t> indices(header.indices);
	in.Take(indices.data(), indices.size() * sizeof(uint16_t));
	uint16_t nameCount = 0;
	if (!in.Get(nameCount))
		return false;
	std::vector<std::string> names(nameCount);
	for (std::string& name : names)
	{
		uint16_t length = 0;
		if (!in.Get(length) || !in.GetText(name, length))
			return false;
	}
	for (size_t i = 0; i < header.frames; ++i)
	{
		auto frame = std::make_unique<CMeshAnimationFrame>();
		if (!GetCacheFrame(in, names, *frame))
			return false;
		// Passed without a move, since the same indices are needed again for the next frame.
		frame->SetIndices(indices);
		frame->SetTriangleCount(header.triangles);
		frames.push_back(std::move(frame));
	}
	return true;
}
}

bool EncodeAnimationCache(const CMeshAnimation& animation, std::string& bytes)
{
	// Has to come before the clear, so that a refused animation leaves the caller's bytes as they
	// were.
	if (!FitsCache(animation))
		return false;
	bytes.clear();
	CCacheWriter out(bytes);
	const auto& frames = animation.GetFrames();
	// Without frames the counts taken from the first frame are written as 0, and the decoder gets
	// an animation with no frames.
	const CMeshAnimationFrame* first = frames.empty() ? nullptr : frames.front().get();
	bytes.append(CACHE_MAGIC, sizeof(CACHE_MAGIC));
	out.Put(CACHE_VERSION);
	out.PutCount(frames.size());
	out.PutCount(first != nullptr ? first->GetIndices().size() : 0);
	out.PutCount(first != nullptr ? static_cast<size_t>(first->GetTriangleCount()) : 0);
	out.Put(animation.GetSpeed());
	out.Put(animation.GetEffectStartFrame());
	out.PutCount(animation.GetTextureFile().size());
	out.PutText(animation.GetTextureFile());
	if (first != nullptr)
		for (uint16_t index : first->GetIndices())
			out.Put(index);
	out.PutCount(first != nullptr ? first->GetLocators().size() : 0);
	if (first != nullptr)
		for (const auto& [name, matrix] : first->GetLocators())
		{
			out.PutCount(name.size());
			out.PutText(name);
		}
	for (const auto& frame : frames)
	{
		out.PutCount(frame->GetLocators().size());
		for (const auto& [name, matrix] : frame->GetLocators())
			PutCacheMatrix(out, matrix);
		out.PutCount(frame->GetVertices().size());
		for (float number : frame->GetVertices())
			out.Put(number);
	}
	return true;
}

bool DecodeAnimationCache(CMeshAnimation& animation, const char* data, size_t size, std::string& error)
{
	CCacheReader in(data, size);
	SCacheHeader header;
	if (!GetCacheHeader(in, header, error))
		return false;
	// Frames gather here first; if a later one fails, those already read are dropped with this
	// vector.
	std::vector<std::unique_ptr<CMeshAnimationFrame>> frames;
	if (!GetCacheBody(in, header, frames))
	{
		error = "a count runs past the end of the file";
		return false;
	}
	animation.SetSpeed(header.speed);
	animation.SetEffectStartFrame(header.effectStartFrame);
	animation.SetTextureFile(header.textureFile);
	for (auto& frame : frames)
		animation.AddFrame(std::move(frame));
	return true;
}

void WriteAnimationCache(const CMeshAnimation& animation, const std::string& sourceName)
{
	std::string bytes;
	// Encoding before the file is opened means an animation that does not fit creates no file.
	if (!EncodeAnimationCache(animation, bytes))
		return;
	try
	{
		// A source "walk.txt" gets the cache "walk.txtb".
		CVfsFile file(sourceName + "b", FILE_BINARY, true, "wb");
		file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
	}
	catch (const CFileException&)
	{
		// The file system has logged why; the animation read from the text serves without a cache.
	}
}

bool ReadAnimationCache(CMeshAnimation& animation, const std::string& cacheName)
{
	// Asked first so that a cache not yet written is no error and logs nothing.
	if (!CVirtualFileSystem::FileExists(cacheName))
		return false;
	std::string error;
	try
	{
		CVfsFile file(cacheName, FILE_BINARY, false, "rb");
		CByteBuffer bytes;
		file.ReadAll(bytes);
		if (DecodeAnimationCache(animation, reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize(), error))
			return true;
	}
	catch (const CFileException& exception)
	{
		// A refusal by the decoder and a failure of the file both leave their reason in error and
		// meet at the log line below.
		error = exception.GetDescription();
	}
	CLog("animatedtype", __LINE__, LOG_VANTOR_ERROR) << "The animation cache " << cacheName << " is not used: " << error << std::endl;
	return false;
}
