// Turning asset trees into what the engine draws and animates: mesh parts with their buffers, effect and
// textures, level distances, the skeleton, locators, the collision mesh and keyframe animations.
//
// A model file holds "object" nodes; each child of an object is one level of detail ("lod") holding "mesh" nodes
// with positions "p", normals "n", tangents "ta", texture sets "u0" to "u3", triangles "tri", a "skin" ("ix", "w"),
// a "material" ("shader", "diff", "n", "spec") and a box "aabb"; a mesh whose shader is "Collision" is the
// model's collision mesh. An animation file holds "info" (with one child per joint) and "samples".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/EffectTypes.h"
#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

class CAnimation;
class CAnimationManager;
class CAssetNode;
class CEffectManager;
class CRenderDevice;
class CSkeleton;
class CTextureManager;

// How many joints a skinned mesh can have: the size of the bone matrix array of "gfx/FX/zelmesh.fx".
constexpr int MAX_SKINNED_JOINTS = 40;

// The vertex components of a mesh part.
enum EAssetVertexComponent : int
{
	ASSET_POSITION = 1,
	ASSET_NORMAL = 2,
	ASSET_TANGENT = 4,
	ASSET_TEXCOORD0 = 8,
	ASSET_ALL_COMPONENTS = 127,
};

// One drawable part of a model at one level of detail.
struct CAssetMeshPart
{
	// 1 and up in the effect manager; -1 when the material names no shader, 0 without material.
	int effect = 0;
	EffectHandle worldMatrix = 0;
	EffectHandle bones = 0;
	EffectHandle technique = 0;
	// Texture slots; -1 when the material lacks the key, 0 without material.
	int diffuse = 0;
	int normal = 0;
	int specular = 0;
	CResourceRef<CVertexBuffer> vertices;
	CResourceRef<CIndexBuffer> indices;
	// 16 bytes a vertex: four joint indices, three weights; none without skin.
	CResourceRef<CVertexBuffer> skin;
	// The layout of the vertex buffer, and of the skin buffer as a second stream.
	CResourceRef<CVertexDeclaration> declaration;
	float boxMin[3] = {};
	float boxMax[3] = {};
	int vertexCount = 0;
	int triangleCount = 0;
	// -1 when the level node has no "lod".
	int lod = -1;
	int components = 0;
	int stride = 0;
	std::string techniqueName;
};

// A named point of a model, on a joint of its skeleton or not.
struct CAssetLocator
{
	std::string name;
	float position[3] = {};
	float rotation[4] = {};
	// -1 when none.
	int parent = -1;
};

// What building meshes needs of the engine.
struct SAssetMeshContext
{
	CRenderDevice* device = nullptr;
	CEffectManager* effects = nullptr;
	CTextureManager* textures = nullptr;
	// The model file: named in log lines.
	std::string fileName;
	// Texture names are relative to it; it ends with "/" unless empty.
	std::string folder;
};

// The parts of every mesh of the tree but the collision mesh; the distances are those of the last object with "loddist".
void BuildAssetMeshes(const SAssetMeshContext& context, std::vector<CAssetMeshPart>& parts, std::vector<float>& lodDistances,
	const CAssetNode& root);
// The buffers of one mesh into the part: 0 without positions or triangles, 1 built, 2 built with the skin stream.
int BuildMeshBuffers(const SAssetMeshContext& context, int level, const CAssetNode& mesh, CAssetMeshPart& part);
// The effect, technique and textures of a material with the suffix to the technique name.
void BindAssetMaterial(const SAssetMeshContext& context, const CAssetNode& material, const std::string& suffix, CAssetMeshPart& part);
// The first skeleton with joints of the tree; null when there is none or it is refused.
std::unique_ptr<CSkeleton> ConvertSkeleton(const CAssetNode& root, const std::string& fileName);
void ConvertLocators(const CSkeleton* skeleton, std::vector<CAssetLocator>& locators, const CAssetNode& root);
// The last collision mesh of the tree; both lists empty without one.
void ExtractCollisionMesh(std::vector<float>& positions, std::vector<uint16_t>& indices, const CAssetNode& root, const std::string& fileName);
// Reads the file and registers its animation under the name; null when it holds none.
const CAnimation* LoadAnimationFile(CAnimationManager& manager, const std::string& name, const std::string& fileName);
const CAnimation* ConvertAnimation(CAnimationManager& manager, const std::string& name, const CAssetNode& root, const std::string& fileName);
