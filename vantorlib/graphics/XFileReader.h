// The reader of text ".x" model files: frames with their matrices, meshes with normals, texture coordinates,
// materials and skin weights, and animation sets with their keys.
//
// Only the text form ("xof 0303txt 0032") is read; binary and compressed files are refused. Every count and
// index is checked against the file, and templates the engine has no use for are skipped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/RenderTypes.h"

// A material of a mesh: its colours and the texture file it names (empty for none).
struct SXMaterial
{
	SMaterial material;
	std::string textureFile;
};

// The vertices one bone moves, with their weights, and the bone's offset from the mesh into its frame.
struct SXSkinWeights
{
	std::string frameName;
	std::vector<uint32_t> vertices;
	std::vector<float> weights;
	SMatrix offset;
};

// A mesh as triangles; vertices with a different normal on different faces are already split.
struct SXMeshData
{
	std::string name;
	std::vector<SVector3> positions;
	std::vector<SVector3> normals;
	// Two floats a vertex; empty when the file gives none.
	std::vector<float> texCoords;
	// Three vertex indices a triangle.
	std::vector<uint32_t> triangles;
	// The material index of each triangle.
	std::vector<uint32_t> triangleMaterials;
	std::vector<SXMaterial> materials;
	std::vector<SXSkinWeights> skin;
};

struct SXFrameData
{
	std::string name;
	SMatrix transform;
	std::vector<SXMeshData> meshes;
	std::vector<SXFrameData> children;
};

// The keys of one kind of an animation: 0 rotation (quaternion w, x, y, z), 1 scale, 2 translation, 4 matrix.
struct SXAnimationKeys
{
	int type = 0;
	std::vector<uint32_t> times;
	// As many floats a key as the kind has: 4, 3, 3 or 16.
	std::vector<float> values;
};

// What one animation does to one frame.
struct SXAnimationData
{
	std::string frameName;
	std::vector<SXAnimationKeys> keys;
};

struct SXAnimationSetData
{
	std::string name;
	std::vector<SXAnimationData> animations;
};

struct SXFileData
{
	// Unnamed: it holds the file's top-level frames and meshes.
	SXFrameData root;
	std::vector<SXAnimationSetData> animationSets;
	uint32_t ticksPerSecond = 4800;
};

class CXFileReader
{
public:
	// The largest ".x" file read.
	static constexpr int32_t MAX_FILE_SIZE = 64 * 1024 * 1024;

	// Reads the bytes of a whole file; false with the reason and its line in error.
	static bool Parse(const char* data, size_t size, SXFileData& out, std::string& error);
	// Reads the file through the virtual file system; false, with the file and the reason logged, when it is
	// missing, too large or not a text ".x" file that reads whole.
	static bool Load(const std::string& fileName, SXFileData& out);
};
