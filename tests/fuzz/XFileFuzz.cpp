// Fuzz target for text ".x" model files: whatever the file claims, reading ends with a model whose indices all lie
// inside it, or a refusal, and never reads past the bytes given.

#include "graphics/XFileReader.h"

#include <cstdint>
#include <string>

namespace
{
void CheckFrame(const SXFrameData& frame)
{
	for (const SXMeshData& mesh : frame.meshes)
	{
		if (mesh.normals.size() != mesh.positions.size() || mesh.triangles.size() != mesh.triangleMaterials.size() * 3)
			__builtin_trap();
		for (uint32_t index : mesh.triangles)
			if (index >= mesh.positions.size())
				__builtin_trap();
		for (uint32_t material : mesh.triangleMaterials)
			if (!mesh.materials.empty() && material >= mesh.materials.size())
				__builtin_trap();
		for (const SXSkinWeights& skin : mesh.skin)
			for (uint32_t vertex : skin.vertices)
				if (vertex >= mesh.positions.size())
					__builtin_trap();
	}
	for (const SXFrameData& child : frame.children)
		CheckFrame(child);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	SXFileData file;
	std::string error;
	if (CXFileReader::Parse(reinterpret_cast<const char*>(data), size, file, error))
		CheckFrame(file.root);
	return 0;
}
