/*
 * Turns a text .x model file into a tree of frames and meshes with its animation sets. Load
 * fetches the bytes and passes them to Parse, which checks the header and runs a parser over the
 * body. The parser descends through the nested objects, looking one token ahead in a tokenizer
 * that drops separators and comments. A fault at any depth is thrown as CXFileError and caught in
 * Parse, which empties the result and hands back the message. Named materials are remembered as
 * they are met, so a reference must come after its definition.
 */
#include "graphics/XFileReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/VirtualFileSystem.h"
#include "graphics/ModelFile.h"

namespace
{
constexpr size_t X_HEADER_SIZE = 16;
// Frames may nest this deep.
constexpr int X_MAX_DEPTH = 64;

// XTOKEN_END comes first and is the default type of a token, so a freshly reset token already
// means the end of the data.
enum EXToken
{
	XTOKEN_END,
	XTOKEN_NAME,
	XTOKEN_NUMBER,
	XTOKEN_STRING,
	XTOKEN_OPEN,
	XTOKEN_CLOSE,
};

// The text is empty for braces and the end, and lacks the quotes for a string. The line is the one
// the token starts on.
struct SXToken
{
	EXToken type = XTOKEN_END;
	std::string text;
	int line = 1;
};

// A fault in the file, with the line it was found on.
class CXFileError : public std::runtime_error
{
public:
	CXFileError(const std::string& what, int line) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// The tokens of the file's body. Commas and semicolons only separate values, so they are skipped like spaces;
// every list in the file carries its count.
class CXTokenizer
{
public:
	// Reads the first token at once, so construction itself can throw.
	CXTokenizer(const char* data, size_t size) : m_Data(data), m_Size(size) { Advance(); }

	// The reference is to the tokenizer's own token, which Next overwrites; copy it if it is
	// needed after that.
	const SXToken& Peek() const { return m_Token; }
	SXToken Next()
	{
		SXToken token = m_Token;
		Advance();
		return token;
	}
	// Bytes not read yet: no list can hold more values than that.
	size_t Remaining() const { return m_Size - m_Pos; }

private:
	// The cast matters because isalnum is undefined for negative values, which a plain char above
	// 127 may be.
	static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.'; }

	void SkipSpace()
	{
		while (m_Pos < m_Size)
		{
			const char c = m_Data[m_Pos];
			if (c == '\n')
				++m_Line;
			if (c == '#' || (c == '/' && m_Pos + 1 < m_Size && m_Data[m_Pos + 1] == '/'))
			{
				// Stops on the newline without consuming it, so the next turn of the outer loop
				// counts the line.
				while (m_Pos < m_Size && m_Data[m_Pos] != '\n')
					++m_Pos;
				continue;
			}
			if (c == '<')
			{
				// A template's identifier.
				while (m_Pos < m_Size && m_Data[m_Pos] != '>')
					++m_Pos;
			}
			else if (!(std::isspace(static_cast<unsigned char>(c)) != 0 || c == ',' || c == ';' || c == '>'))
				return;
			++m_Pos;
		}
	}

	void Advance()
	{
		SkipSpace();
		// Reset before the end test, so once the bytes run out each further call leaves an end
		// token.
		m_Token = SXToken();
		m_Token.line = m_Line;
		if (m_Pos >= m_Size)
			return;
		const char c = m_Data[m_Pos];
		if (c == '{' || c == '}')
		{
			m_Token.type = c == '{' ? XTOKEN_OPEN : XTOKEN_CLOSE;
			++m_Pos;
			return;
		}
		if (c == '"')
		{
			// The search starts after the opening quote, so end is the length of the text. For
			// "ab" it is 2, and the position moves on by 4, past both quotes. A backslash has no
			// special meaning.
			const size_t end = std::string_view(m_Data + m_Pos + 1, m_Size - m_Pos - 1).find('"');
			if (end == std::string_view::npos)
				throw CXFileError("unterminated string", m_Line);
			m_Token.type = XTOKEN_STRING;
			m_Token.text.assign(m_Data + m_Pos + 1, end);
			m_Pos += end + 2;
			return;
		}
		// The first character alone decides the type: 1.5e+3 is one number token, and so is
		// 01_Hand. Whether the text really is a number is checked by Float and Integer.
		const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '+' || c == '.';
		if (!number && !IsNameChar(c))
			throw CXFileError(std::string("unexpected character '") + c + "'", m_Line);
		const size_t start = m_Pos;
		while (m_Pos < m_Size && (IsNameChar(m_Data[m_Pos]) || m_Data[m_Pos] == '+'))
			++m_Pos;
		m_Token.type = number ? XTOKEN_NUMBER : XTOKEN_NAME;
		m_Token.text.assign(m_Data + start, m_Pos - start);
	}

	const char* m_Data;
	size_t m_Size;
	size_t m_Pos = 0;
	int m_Line = 1;
	SXToken m_Token;
};

// Holds one method for each kind of object. Unless its comment says otherwise, a method starts
// just after the keyword, reads the optional name and opening brace itself, and consumes the
// closing brace.
class CXParser
{
public:
	CXParser(const char* data, size_t size) : m_Tokens(data, size) {}

	// Objects outside any frame go straight to out.root. Each child is parsed in place inside its
	// vector; the reference stays valid because only the child's own vectors grow meanwhile.
	void ParseFile(SXFileData& out)
	{
		while (m_Tokens.Peek().type != XTOKEN_END)
		{
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text == "template")
				SkipObjectAfterName();
			else if (name.text == "Frame")
				ParseFrame(out.root.children.emplace_back(), 0);
			else if (name.text == "Mesh")
				ParseMesh(out.root.meshes.emplace_back());
			else if (name.text == "Material")
			{
				const std::string key = OptionalName();
				ParseMaterialBody(m_Materials[key]);
			}
			else if (name.text == "AnimTicksPerSecond")
				ParseTicks(out);
			else if (name.text == "AnimationSet")
				ParseAnimationSet(out.animationSets.emplace_back());
			else
				SkipObjectAfterName();
		}
	}

private:
	SXToken Expect(EXToken type, const char* what)
	{
		if (m_Tokens.Peek().type != type)
			throw CXFileError(std::string("expected ") + what, m_Tokens.Peek().line);
		return m_Tokens.Next();
	}

	float Float()
	{
		const SXToken token = Expect(XTOKEN_NUMBER, "a number");
		char* end = nullptr;
		const float value = std::strtof(token.text.c_str(), &end);
		// strtof must use up the whole token, so 1.5x is refused, and so is 1e999, which overflows
		// to infinity.
		if (end != token.text.c_str() + token.text.size() || !std::isfinite(value))
			throw CXFileError("malformed number " + token.text, token.line);
		return value;
	}

	uint32_t Integer()
	{
		const SXToken token = Expect(XTOKEN_NUMBER, "a whole number");
		char* end = nullptr;
		const unsigned long long value = std::strtoull(token.text.c_str(), &end, 10);
		// The sign needs its own test because strtoull accepts a minus and wraps:
		// -18446744073709551615 would come out as 1. A value such as 3.0 fails since parsing stops
		// at the point.
		if (end != token.text.c_str() + token.text.size() || token.text[0] == '-' || value > UINT32_MAX)
			throw CXFileError("malformed whole number " + token.text, token.line);
		return static_cast<uint32_t>(value);
	}

	// A count of items of at least that many bytes each, which the rest of the file must be able to hold.
	uint32_t Count(size_t bytesEach)
	{
		const int line = m_Tokens.Peek().line;
		const uint32_t count = Integer();
		// Checked before the callers size their vectors, so a false count cannot ask for a huge
		// allocation. The first item is already held as the peeked token, hence the + 1: for a
		// file ending in 3;0,1,2; at 2 bytes each, 5 bytes remain after the 0, and 5 / 2 + 1 = 3
		// just passes.
		if (static_cast<size_t>(count) > m_Tokens.Remaining() / bytesEach + 1)
			throw CXFileError("count " + std::to_string(count) + " exceeds the file", line);
		return count;
	}

	// A limit of 0 refuses every value, so a list that points into an empty one fails unless it is
	// empty too.
	uint32_t Index(uint32_t limit, const char* what)
	{
		const int line = m_Tokens.Peek().line;
		const uint32_t value = Integer();
		if (value >= limit)
			throw CXFileError(std::string(what) + " " + std::to_string(value) + " out of range", line);
		return value;
	}

	SVector3 Vector()
	{
		SVector3 v;
		v.x = Float();
		v.y = Float();
		v.z = Float();
		return v;
	}

	SMatrix Matrix()
	{
		SMatrix m;
		// Values come row by row: the thirteenth, i = 12, lands in m[3][0].
		for (int i = 0; i < 16; ++i)
			m.m[i / 4][i % 4] = Float();
		return m;
	}

	// The name between a template's keyword and its brace, empty for none; the brace is read.
	std::string OptionalName()
	{
		std::string name;
		// A name that begins with a digit arrives as a number token, so both types are accepted.
		if (m_Tokens.Peek().type == XTOKEN_NAME || m_Tokens.Peek().type == XTOKEN_NUMBER)
			name = m_Tokens.Next().text;
		Expect(XTOKEN_OPEN, "'{'");
		return name;
	}

	void SkipObjectAfterName()
	{
		OptionalName();
		SkipToClose();
	}

	// Reads up to and including the brace that closes the object just opened.
	void SkipToClose()
	{
		int depth = 1;
		while (depth > 0)
		{
			// Next keeps returning the end token once the data is used up, so without the test
			// below an unclosed object would loop forever.
			const SXToken token = m_Tokens.Next();
			if (token.type == XTOKEN_END)
				throw CXFileError("missing '}'", token.line);
			depth += token.type == XTOKEN_OPEN ? 1 : token.type == XTOKEN_CLOSE ? -1 : 0;
		}
	}

	void Close() { Expect(XTOKEN_CLOSE, "'}'"); }

	// "{ Name }": a reference to an object named elsewhere; the opening brace is read.
	std::string Reference()
	{
		const SXToken name = Expect(XTOKEN_NAME, "a name");
		Close();
		return name.text;
	}

	void ParseFrame(SXFrameData& frame, int depth)
	{
		// Bounds the recursion, and with it the stack: depths 0 to 63 pass, and a frame inside the
		// 64th is refused.
		if (depth >= X_MAX_DEPTH)
			throw CXFileError("frames nested too deep", m_Tokens.Peek().line);
		frame.name = OptionalName();
		// At the end of the data the token is not a closing brace either, so the loop is entered
		// and Expect throws. The other loops of this form end the same way.
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text == "FrameTransformMatrix")
			{
				OptionalName();
				frame.transform = Matrix();
				Close();
			}
			else if (name.text == "Frame")
				ParseFrame(frame.children.emplace_back(), depth + 1);
			else if (name.text == "Mesh")
				ParseMesh(frame.meshes.emplace_back());
			else
				SkipObjectAfterName();
		}
		Close();
	}

	// A face of three or more corners, fanned into triangles; the corners' indices are checked.
	std::vector<uint32_t> Face(uint32_t vertexCount)
	{
		const int line = m_Tokens.Peek().line;
		// An index takes at least a digit and a separator, hence 2 bytes.
		const uint32_t corners = Count(2);
		if (corners < 3)
			throw CXFileError("a face of " + std::to_string(corners) + " corners", line);
		std::vector<uint32_t> face(corners);
		for (uint32_t& corner : face)
			corner = Index(vertexCount, "vertex");
		return face;
	}

	void ParseMesh(SXMeshData& mesh)
	{
		mesh.name = OptionalName();
		// Three numbers of a digit and a separator each make 6 bytes, the least a vertex can take.
		const uint32_t vertexCount = Count(6);
		std::vector<SVector3> positions(vertexCount);
		for (SVector3& p : positions)
			p = Vector();
		const uint32_t faceCount = Count(6);
		std::vector<std::vector<uint32_t>> faces(faceCount);
		for (std::vector<uint32_t>& face : faces)
			face = Face(vertexCount);
		// The optional parts may follow in any order, so they are gathered here and joined only
		// after the closing brace. A vector left empty means the mesh has no such part.
		std::vector<SVector3> normals;
		std::vector<std::vector<uint32_t>> normalFaces;
		std::vector<float> texCoords;
		std::vector<uint32_t> faceMaterials;
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text == "MeshNormals")
				ParseNormals(faces, normals, normalFaces);
			else if (name.text == "MeshTextureCoords")
			{
				OptionalName();
				const int line = m_Tokens.Peek().line;
				if (Count(4) != vertexCount)
					throw CXFileError("texture coordinates do not match the vertices", line);
				texCoords.resize(static_cast<size_t>(vertexCount) * 2);
				for (float& value : texCoords)
					value = Float();
				Close();
			}
			else if (name.text == "MeshMaterialList")
				ParseMaterialList(faceCount, faceMaterials, mesh.materials);
			else if (name.text == "SkinWeights")
				ParseSkinWeights(vertexCount, mesh.skin.emplace_back());
			else
				SkipObjectAfterName();
		}
		Close();
		BuildTriangles(mesh, positions, faces, normals, normalFaces, texCoords, faceMaterials);
	}

	void ParseNormals(const std::vector<std::vector<uint32_t>>& faces, std::vector<SVector3>& normals, std::vector<std::vector<uint32_t>>& normalFaces)
	{
		OptionalName();
		normals.resize(Count(6));
		for (SVector3& n : normals)
			n = Vector();
		const int line = m_Tokens.Peek().line;
		if (Count(6) != faces.size())
			throw CXFileError("normal faces do not match the faces", line);
		normalFaces.resize(faces.size());
		for (size_t f = 0; f < faces.size(); ++f)
		{
			const int faceLine = m_Tokens.Peek().line;
			normalFaces[f] = Face(static_cast<uint32_t>(normals.size()));
			// BuildTriangles looks up the normal of corner c of face f at normalFaces[f][c], so
			// both lists must agree face by face and corner by corner.
			if (normalFaces[f].size() != faces[f].size())
				throw CXFileError("a normal face of another size than its face", faceLine);
		}
		Close();
	}

	void ParseMaterialList(uint32_t faceCount, std::vector<uint32_t>& faceMaterials, std::vector<SXMaterial>& materials)
	{
		OptionalName();
		const uint32_t materialCount = Count(1);
		const int line = m_Tokens.Peek().line;
		const uint32_t listed = Count(2);
		// Either each face has its own index or a single one serves the whole mesh.
		if (listed != faceCount && listed != 1)
			throw CXFileError("material indices do not match the faces", line);
		faceMaterials.resize(listed);
		for (uint32_t& index : faceMaterials)
			index = Index(materialCount, "material");
		// Spreads a single index over the faces: {2} with 4 faces becomes {2, 2, 2, 2}. A full
		// list is unchanged. The empty test covers a mesh without faces that lists no index.
		faceMaterials.resize(faceCount, faceMaterials.empty() ? 0 : faceMaterials[0]);
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			if (m_Tokens.Peek().type == XTOKEN_OPEN)
			{
				m_Tokens.Next();
				// A copy, because Reference moves the tokenizer on and the error below still needs
				// this name and line.
				const SXToken at = m_Tokens.Peek();
				const auto found = m_Materials.find(Reference());
				if (found == m_Materials.end())
					throw CXFileError("unknown material " + at.text, at.line);
				materials.push_back(found->second);
				continue;
			}
			const SXToken name = Expect(XTOKEN_NAME, "a material");
			if (name.text != "Material")
			{
				SkipObjectAfterName();
				continue;
			}
			const std::string key = OptionalName();
			// Parsed into the mesh first, then copied to the map if named, so that later meshes
			// can refer to it.
			ParseMaterialBody(materials.emplace_back());
			if (!key.empty())
				m_Materials[key] = materials.back();
		}
		Close();
		// The face indices were checked against materialCount, so they are valid for the vector
		// only if it holds exactly that many.
		if (materials.size() != materialCount)
			throw CXFileError(std::to_string(materials.size()) + " materials where " + std::to_string(materialCount) + " are listed", m_Tokens.Peek().line);
	}

	// The body of a material after its brace: face colour, power, specular and emissive colour, a texture file.
	void ParseMaterialBody(SXMaterial& material)
	{
		SMaterial& m = material.material;
		// The braces matter: an initialiser list is evaluated left to right, so the components are
		// read in file order. Arguments of a plain function call would have no such guarantee.
		m.diffuse = {Float(), Float(), Float(), Float()};
		// The body carries no ambient colour, so the face colour stands in; specular and emissive
		// come as three numbers and get an alpha of 1.
		m.ambient = m.diffuse;
		m.power = Float();
		m.specular = {Float(), Float(), Float(), 1.0f};
		m.emissive = {Float(), Float(), Float(), 1.0f};
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text != "TextureFilename" && name.text != "TextureFileName")
			{
				SkipObjectAfterName();
				continue;
			}
			OptionalName();
			material.textureFile = Expect(XTOKEN_STRING, "a file name").text;
			Close();
		}
		Close();
	}

	// The file lists all the indices, then all the weights, so entry i of one belongs to entry i
	// of the other. The indices mean the file's vertices until BuildTriangles renumbers them.
	void ParseSkinWeights(uint32_t vertexCount, SXSkinWeights& skin)
	{
		OptionalName();
		skin.frameName = Expect(XTOKEN_STRING, "a frame name").text;
		const uint32_t count = Count(4);
		skin.vertices.resize(count);
		for (uint32_t& vertex : skin.vertices)
			vertex = Index(vertexCount, "vertex");
		skin.weights.resize(count);
		for (float& weight : skin.weights)
			weight = Float();
		skin.offset = Matrix();
		Close();
	}

	void ParseTicks(SXFileData& out)
	{
		OptionalName();
		const int line = m_Tokens.Peek().line;
		out.ticksPerSecond = Integer();
		if (out.ticksPerSecond == 0)
			throw CXFileError("no ticks per second", line);
		Close();
	}

	void ParseAnimationSet(SXAnimationSetData& set)
	{
		set.name = OptionalName();
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text == "Animation")
				ParseAnimation(set.animations.emplace_back());
			else
				SkipObjectAfterName();
		}
		Close();
	}

	void ParseAnimation(SXAnimationData& animation)
	{
		OptionalName();
		while (m_Tokens.Peek().type != XTOKEN_CLOSE)
		{
			// An opening brace with no keyword before it is a reference, here to the frame that is
			// animated. If there are several, the last one counts.
			if (m_Tokens.Peek().type == XTOKEN_OPEN)
			{
				m_Tokens.Next();
				animation.frameName = Reference();
				continue;
			}
			const SXToken name = Expect(XTOKEN_NAME, "a template name");
			if (name.text == "AnimationKey")
				ParseKeys(animation.keys.emplace_back());
			else
				SkipObjectAfterName();
		}
		Close();
	}

	// How many numbers one key of the type holds; 0 marks an unknown type. A type too large for
	// int turns negative in the caller's cast and ends in the default too.
	static uint32_t KeySize(int type)
	{
		switch (type)
		{
		case 0:
			return 4;
		case 1:
		case 2:
			return 3;
		case 3:
		case 4:
			return 16;
		default:
			return 0;
		}
	}

	void ParseKeys(SXAnimationKeys& keys)
	{
		OptionalName();
		const int line = m_Tokens.Peek().line;
		const uint32_t type = Integer();
		const uint32_t size = KeySize(static_cast<int>(type));
		if (size == 0)
			throw CXFileError("unknown key type " + std::to_string(type), line);
		// Types 3 and 4 both hold 16 numbers and are stored as 4, so a reader of the keys has one
		// case to handle.
		keys.type = type == 3 ? 4 : static_cast<int>(type);
		// A key is its time, its own value count and its values, at 2 bytes each: with 4 values, 2
		// * (4 + 2) = 12 bytes.
		const uint32_t count = Count(2 * (size + 2));
		keys.times.resize(count);
		keys.values.resize(static_cast<size_t>(count) * size);
		for (uint32_t k = 0; k < count; ++k)
		{
			keys.times[k] = Integer();
			const int valuesLine = m_Tokens.Peek().line;
			// The values are packed without gaps, key k starting at k * size, so a key of another
			// length would shift those after it. With size 3, key 2 starts at 6.
			if (Integer() != size)
				throw CXFileError("a key of the wrong size", valuesLine);
			for (uint32_t i = 0; i < size; ++i)
				keys.values[k * size + i] = Float();
		}
		Close();
	}

	// Splits the vertices by the normal each corner asks for and fans the faces into triangles.
	static void BuildTriangles(SXMeshData& mesh, const std::vector<SVector3>& positions, const std::vector<std::vector<uint32_t>>& faces,
		const std::vector<SVector3>& normals, const std::vector<std::vector<uint32_t>>& normalFaces, const std::vector<float>& texCoords,
		const std::vector<uint32_t>& faceMaterials)
	{
		// Maps a pair of file position and normal to the new vertex made for it; source[v] is the
		// file vertex that new vertex v came from.
		std::map<std::pair<uint32_t, uint32_t>, uint32_t> split;
		std::vector<uint32_t> source;
		const auto vertexOf = [&](uint32_t position, uint32_t normal) {
			// The next free index is offered, but emplace keeps an existing entry. Position 5 with
			// normals 0 and 1 gives two vertices, and a repeat of 5 with 0 returns the first. File
			// vertices that no face uses are dropped.
			const auto [at, added] = split.emplace(std::make_pair(position, normal), static_cast<uint32_t>(source.size()));
			if (added)
			{
				source.push_back(position);
				mesh.positions.push_back(positions[position]);
				// UINT32_MAX stands for no normal and cannot clash with a real index, which is
				// below a 32-bit count. An entry is pushed regardless, keeping the normals
				// parallel to the positions.
				mesh.normals.push_back(normal == UINT32_MAX ? SVector3() : normals[normal]);
				if (!texCoords.empty())
					mesh.texCoords.insert(mesh.texCoords.end(), texCoords.begin() + position * 2, texCoords.begin() + position * 2 + 2);
			}
			return at->second;
		};
		for (size_t f = 0; f < faces.size(); ++f)
		{
			const std::vector<uint32_t>& face = faces[f];
			std::vector<uint32_t> corners(face.size());
			for (size_t c = 0; c < face.size(); ++c)
				corners[c] = vertexOf(face[c], normalFaces.empty() ? UINT32_MAX : normalFaces[f][c]);
			// A fan around the first corner: corners 0, 1, 2, 3 give (0, 1, 2) and (0, 2, 3), so n
			// corners make n - 2 triangles, each with its face's material.
			for (size_t c = 2; c < corners.size(); ++c)
			{
				mesh.triangles.insert(mesh.triangles.end(), {corners[0], corners[c - 1], corners[c]});
				mesh.triangleMaterials.push_back(faceMaterials.empty() ? 0 : faceMaterials[f]);
			}
		}
		// Runs after the faces, when source is complete. Each split copy takes over the weights of
		// its file vertex: if 5 became 7 and 9, both get the weight of 5.
		for (SXSkinWeights& skin : mesh.skin)
		{
			SXSkinWeights original = skin;
			skin.vertices.clear();
			skin.weights.clear();
			for (size_t v = 0; v < source.size(); ++v)
				for (size_t i = 0; i < original.vertices.size(); ++i)
					if (original.vertices[i] == source[v])
					{
						skin.vertices.push_back(static_cast<uint32_t>(v));
						skin.weights.push_back(original.weights[i]);
					}
		}
	}

	CXTokenizer m_Tokens;
	// Copies of the named materials met so far, at the top level or inside meshes, shared by the
	// whole file.
	std::map<std::string, SXMaterial> m_Materials;
};
}

bool CXFileReader::Parse(const char* data, size_t size, SXFileData& out, std::string& error)
{
	out = SXFileData();
	// The size is tested first, so the comparisons here and below stay within the data, and an
	// empty buffer is never read.
	if (size < X_HEADER_SIZE || std::memcmp(data, "xof ", 4) != 0)
	{
		error = "not an .x file";
		return false;
	}
	if (std::memcmp(data + 8, "txt ", 4) != 0)
	{
		error = "not a text .x file (format \"" + std::string(data + 8, 4) + "\")";
		return false;
	}
	try
	{
		// The header is cut off here, so the tokenizer sees only the body.
		CXParser(data + X_HEADER_SIZE, size - X_HEADER_SIZE).ParseFile(out);
		return true;
	}
	catch (const CXFileError& fault)
	{
		error = fault.what();
		// The parser fills out as it goes, so a fault leaves it half built; the caller gets an
		// empty result instead.
		out = SXFileData();
		return false;
	}
}

bool CXFileReader::Load(const std::string& fileName, SXFileData& out)
{
	std::string error;
	std::vector<char> bytes;
	// Whichever step fails leaves its reason in error for the log line. Only Parse clears out, so
	// when the file is not found or not read, out keeps its former contents.
	if (fileName.empty() || !CVirtualFileSystem::FileExists(fileName))
		error = "file not found";
	else if (ReadModelFile(fileName, MAX_FILE_SIZE, bytes, error) && Parse(bytes.data(), bytes.size(), out, error))
		return true;
	CLog("xfile", __LINE__, LOG_VANTOR_ERROR) << "Cannot read " << fileName << ": " << error << std::endl;
	return false;
}
