// The values the render device speaks.
//
// Result codes, formats, usages and pools, render, stage and sampler states, vertex formats and declarations,
// primitives, lights, materials and the presentation parameters.
#pragma once

#include <cstdint>
#include <string>

// What a device call answers: 0 for success, a negative code for a failure.
using RenderResult = int32_t;

enum ERenderResult : RenderResult
{
	RESULT_OK = 0,
	RESULT_WRONG_TEXTURE_FORMAT = static_cast<RenderResult>(0x88760818),
	RESULT_OUT_OF_VIDEO_MEMORY = static_cast<RenderResult>(0x8876017C),
	RESULT_DEVICE_LOST = static_cast<RenderResult>(0x88760868),
	RESULT_DEVICE_NOT_RESET = static_cast<RenderResult>(0x88760869),
	RESULT_NOT_AVAILABLE = static_cast<RenderResult>(0x8876086A),
	RESULT_INVALID_CALL = static_cast<RenderResult>(0x8876086C),
	// The bytes given as a picture or an effect are not one the engine reads.
	RESULT_INVALID_DATA = static_cast<RenderResult>(0x88760B59),
	RESULT_OUT_OF_MEMORY = static_cast<RenderResult>(0x8007000E),
};

inline bool Failed(RenderResult result)
{
	return result < 0;
}

// The screen rectangle and depth range a device draws into.
struct SViewportRect
{
	uint32_t x = 0;
	uint32_t y = 0;
	uint32_t width = 0;
	uint32_t height = 0;
	float minZ = 0.0f;
	float maxZ = 1.0f;
};

// A rectangle of pixels: left and top inside, right and bottom outside.
struct SRect
{
	int32_t left = 0;
	int32_t top = 0;
	int32_t right = 0;
	int32_t bottom = 0;
};

// Pixel, depth and index formats; the numbers are those that texture files and logs carry.
enum EFormat : uint32_t
{
	FORMAT_UNKNOWN = 0,
	FORMAT_R8G8B8 = 20,
	FORMAT_A8R8G8B8 = 21,
	FORMAT_X8R8G8B8 = 22,
	FORMAT_R5G6B5 = 23,
	FORMAT_X1R5G5B5 = 24,
	FORMAT_A1R5G5B5 = 25,
	FORMAT_A4R4G4B4 = 26,
	FORMAT_A8 = 28,
	FORMAT_X4R4G4B4 = 30,
	FORMAT_L8 = 50,
	FORMAT_A8L8 = 51,
	FORMAT_D24S8 = 75,
	FORMAT_D24X8 = 77,
	FORMAT_D16 = 80,
	FORMAT_INDEX16 = 101,
	FORMAT_INDEX32 = 102,
	FORMAT_R16F = 111,
	FORMAT_R32F = 114,
	// Block-compressed formats, named by their four characters.
	FORMAT_DXT1 = 0x31545844,
	FORMAT_DXT3 = 0x33545844,
	FORMAT_DXT5 = 0x35545844,
};

// Bytes per pixel of an uncompressed format, bytes per 4 x 4 block of a compressed one; 0 for others.
int GetFormatBytes(EFormat format);
bool IsCompressedFormat(EFormat format);
bool IsDepthFormat(EFormat format);
bool IsIndexFormat(EFormat format);

// How a resource is used (flags).
enum EUsage : uint32_t
{
	USAGE_RENDERTARGET = 0x1,
	USAGE_DEPTHSTENCIL = 0x2,
	USAGE_WRITEONLY = 0x8,
	USAGE_DYNAMIC = 0x200,
	USAGE_AUTOGENMIPMAP = 0x400,
};

// Where a resource lives: default-pool resources must be released before a reset, managed ones survive.
enum EPool : uint32_t
{
	POOL_DEFAULT = 0,
	POOL_MANAGED = 1,
	POOL_SYSTEMMEM = 2,
	POOL_SCRATCH = 3,
};

// How a buffer or a surface is locked (flags).
enum ELockFlags : uint32_t
{
	LOCK_READONLY = 0x10,
	LOCK_NOSYSLOCK = 0x800,
	LOCK_NOOVERWRITE = 0x1000,
	LOCK_DISCARD = 0x2000,
};

// The kinds of resource a format check asks about.
enum EResourceType : uint32_t
{
	RESOURCE_SURFACE = 1,
	RESOURCE_TEXTURE = 3,
	RESOURCE_VOLUMETEXTURE = 4,
	RESOURCE_CUBETEXTURE = 5,
	RESOURCE_VERTEXBUFFER = 6,
	RESOURCE_INDEXBUFFER = 7,
};

enum EDeviceType : uint32_t
{
	DEVICE_HAL = 1,
	DEVICE_REF = 2,
};

// How a device transforms vertices (flags of device creation).
enum ECreateFlags : uint32_t
{
	CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
	CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

enum EPrimitiveType : uint32_t
{
	PRIMITIVE_POINTLIST = 1,
	PRIMITIVE_LINELIST = 2,
	PRIMITIVE_LINESTRIP = 3,
	PRIMITIVE_TRIANGLELIST = 4,
	PRIMITIVE_TRIANGLESTRIP = 5,
	PRIMITIVE_TRIANGLEFAN = 6,
};

// The vertices that primitiveCount primitives of the type take; 0 for an unknown type.
int GetPrimitiveVertexCount(EPrimitiveType type, int primitiveCount);

// What Clear clears (flags).
enum EClearFlags : uint32_t
{
	CLEAR_TARGET = 0x1,
	CLEAR_ZBUFFER = 0x2,
	CLEAR_STENCIL = 0x4,
};

enum ETransform : uint32_t
{
	TRANSFORM_VIEW = 0,
	TRANSFORM_PROJECTION = 1,
	TRANSFORM_WORLD = 2,
	TRANSFORM_COUNT = 3,
};

// The device's render states; each holds a 32-bit value (a float state keeps the float's bits).
enum ERenderState : uint32_t
{
	RS_ZENABLE,
	RS_FILLMODE,
	RS_ZWRITEENABLE,
	RS_ALPHATESTENABLE,
	RS_SRCBLEND,
	RS_DESTBLEND,
	RS_BLENDOP,
	RS_CULLMODE,
	RS_ZFUNC,
	RS_ALPHAREF,
	RS_ALPHAFUNC,
	RS_DITHERENABLE,
	RS_ALPHABLENDENABLE,
	RS_SPECULARENABLE,
	RS_TEXTUREFACTOR,
	RS_LIGHTING,
	RS_AMBIENT,
	RS_COLORVERTEX,
	RS_NORMALIZENORMALS,
	RS_POINTSIZE,
	RS_POINTSIZE_MIN,
	RS_POINTSIZE_MAX,
	RS_POINTSPRITEENABLE,
	RS_POINTSCALEENABLE,
	RS_POINTSCALE_A,
	RS_POINTSCALE_B,
	RS_POINTSCALE_C,
	RS_SCISSORTESTENABLE,
	RS_COLORWRITEENABLE,
	RS_COUNT
};

// The value of a float render state.
uint32_t FloatState(float value);
float StateFloat(uint32_t value);

enum EFillMode : uint32_t
{
	FILL_POINT = 1,
	FILL_WIREFRAME = 2,
	FILL_SOLID = 3,
};

// Which triangles are dropped: none, those clockwise on the screen, or those counter-clockwise.
enum ECullMode : uint32_t
{
	CULL_NONE = 1,
	CULL_CW = 2,
	CULL_CCW = 3,
};

enum ECompareFunc : uint32_t
{
	CMP_NEVER = 1,
	CMP_LESS = 2,
	CMP_EQUAL = 3,
	CMP_LESSEQUAL = 4,
	CMP_GREATER = 5,
	CMP_NOTEQUAL = 6,
	CMP_GREATEREQUAL = 7,
	CMP_ALWAYS = 8,
};

enum EBlend : uint32_t
{
	BLEND_ZERO = 1,
	BLEND_ONE = 2,
	BLEND_SRCCOLOR = 3,
	BLEND_INVSRCCOLOR = 4,
	BLEND_SRCALPHA = 5,
	BLEND_INVSRCALPHA = 6,
	BLEND_DESTALPHA = 7,
	BLEND_INVDESTALPHA = 8,
	BLEND_DESTCOLOR = 9,
	BLEND_INVDESTCOLOR = 10,
};

enum EBlendOp : uint32_t
{
	BLENDOP_ADD = 1,
	BLENDOP_SUBTRACT = 2,
	BLENDOP_REVSUBTRACT = 3,
	BLENDOP_MIN = 4,
	BLENDOP_MAX = 5,
};

// Colour channels a draw writes (flags of RS_COLORWRITEENABLE).
enum EColorWrite : uint32_t
{
	COLORWRITE_RED = 0x1,
	COLORWRITE_GREEN = 0x2,
	COLORWRITE_BLUE = 0x4,
	COLORWRITE_ALPHA = 0x8,
};

// The texture stages that combine colours without a shader program.
inline constexpr int MAX_TEXTURE_STAGES = 8;
// Texture units a shader program may sample.
inline constexpr int MAX_SAMPLERS = 16;

enum ETextureStageState : uint32_t
{
	TSS_COLOROP,
	TSS_COLORARG1,
	TSS_COLORARG2,
	TSS_ALPHAOP,
	TSS_ALPHAARG1,
	TSS_ALPHAARG2,
	TSS_TEXCOORDINDEX,
	TSS_COUNT
};

enum ETextureOp : uint32_t
{
	TOP_DISABLE = 1,
	TOP_SELECTARG1 = 2,
	TOP_SELECTARG2 = 3,
	TOP_MODULATE = 4,
	TOP_ADD = 7,
};

// Where a stage argument comes from.
enum ETextureArg : uint32_t
{
	TA_DIFFUSE = 0,
	TA_CURRENT = 1,
	TA_TEXTURE = 2,
	TA_TFACTOR = 3,
};

enum ESamplerState : uint32_t
{
	SAMP_ADDRESSU,
	SAMP_ADDRESSV,
	SAMP_ADDRESSW,
	SAMP_BORDERCOLOR,
	SAMP_MAGFILTER,
	SAMP_MINFILTER,
	SAMP_MIPFILTER,
	SAMP_MAXANISOTROPY,
	SAMP_COUNT
};

enum ETextureAddress : uint32_t
{
	TADDRESS_WRAP = 1,
	TADDRESS_MIRROR = 2,
	TADDRESS_CLAMP = 3,
	TADDRESS_BORDER = 4,
};

enum ETextureFilter : uint32_t
{
	TEXF_NONE = 0,
	TEXF_POINT = 1,
	TEXF_LINEAR = 2,
	TEXF_ANISOTROPIC = 3,
};

// Flexible vertex format codes: which fields a vertex holds, in this order.
enum EVertexFormat : uint32_t
{
	FVF_XYZ = 0x002,
	FVF_XYZRHW = 0x004,
	FVF_XYZB1 = 0x006,
	FVF_XYZB2 = 0x008,
	FVF_XYZB3 = 0x00A,
	FVF_XYZB4 = 0x00C,
	FVF_XYZB5 = 0x00E,
	FVF_POSITION_MASK = 0x00E,
	FVF_NORMAL = 0x010,
	FVF_PSIZE = 0x020,
	FVF_DIFFUSE = 0x040,
	FVF_SPECULAR = 0x080,
	FVF_TEXCOUNT_MASK = 0xF00,
	FVF_TEXCOUNT_SHIFT = 8,
	FVF_TEX1 = 0x100,
	FVF_TEX2 = 0x200,
};

// The size code of texture coordinate set i of an FVF (two floats when the code is 0).
inline constexpr uint32_t FvfTexCoordSize3(int set)
{
	return 1u << (set * 2 + 16);
}
inline constexpr uint32_t FvfTexCoordSize4(int set)
{
	return 2u << (set * 2 + 16);
}
inline constexpr uint32_t FvfTexCoordSize1(int set)
{
	return 3u << (set * 2 + 16);
}

// The vertex streams a draw reads at once.
inline constexpr int MAX_STREAMS = 4;

// Stream frequencies: stream 0 draws its indexed geometry count times, each other stream marked as
// instance data steps once per instance.
enum EStreamFrequency : uint32_t
{
	STREAM_INDEXEDDATA = 0x40000000,
	STREAM_INSTANCEDATA = 0x80000000,
};

enum EDeclType : uint8_t
{
	DECLTYPE_FLOAT1 = 0,
	DECLTYPE_FLOAT2 = 1,
	DECLTYPE_FLOAT3 = 2,
	DECLTYPE_FLOAT4 = 3,
	DECLTYPE_COLOR = 4,
	DECLTYPE_UBYTE4 = 5,
	DECLTYPE_SHORT2 = 6,
	DECLTYPE_SHORT4 = 7,
	DECLTYPE_UBYTE4N = 8,
	DECLTYPE_SHORT2N = 9,
	DECLTYPE_SHORT4N = 10,
	DECLTYPE_USHORT2N = 11,
	DECLTYPE_USHORT4N = 12,
	DECLTYPE_FLOAT16_2 = 15,
	DECLTYPE_FLOAT16_4 = 16,
};

enum EDeclUsage : uint8_t
{
	DECLUSAGE_POSITION = 0,
	DECLUSAGE_BLENDWEIGHT = 1,
	DECLUSAGE_BLENDINDICES = 2,
	DECLUSAGE_NORMAL = 3,
	DECLUSAGE_PSIZE = 4,
	DECLUSAGE_TEXCOORD = 5,
	DECLUSAGE_TANGENT = 6,
	DECLUSAGE_BINORMAL = 7,
	DECLUSAGE_POSITIONT = 9,
	DECLUSAGE_COLOR = 10,
};

// One field of a vertex: where it lies in which stream, what it holds and what it means.
struct SVertexElement
{
	uint16_t stream = 0;
	uint16_t offset = 0;
	EDeclType type = DECLTYPE_FLOAT3;
	EDeclUsage usage = DECLUSAGE_POSITION;
	uint8_t usageIndex = 0;
};

// Bytes of one field of the type.
int GetDeclTypeSize(EDeclType type);

enum ELightType : uint32_t
{
	LIGHT_POINT = 1,
	LIGHT_SPOT = 2,
	LIGHT_DIRECTIONAL = 3,
};

// The lights a draw without shader program takes into account.
inline constexpr int MAX_LIGHTS = 8;

// Colour components as floats, 0 to 1 in normal use.
struct SColorValue
{
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
	float a = 0.0f;
};

struct SLight
{
	ELightType type = LIGHT_DIRECTIONAL;
	SColorValue diffuse;
	SColorValue specular;
	SColorValue ambient;
	float position[3] = {};
	float direction[3] = {0.0f, 0.0f, 1.0f};
	float range = 0.0f;
	float falloff = 0.0f;
	float attenuation0 = 0.0f;
	float attenuation1 = 0.0f;
	float attenuation2 = 0.0f;
	// The inner and outer cone angles of a spot light, in radians.
	float theta = 0.0f;
	float phi = 0.0f;
};

struct SMaterial
{
	SColorValue diffuse;
	SColorValue ambient;
	SColorValue specular;
	SColorValue emissive;
	float power = 0.0f;
};

// How a device shows its frames.
struct SPresentParameters
{
	uint32_t backBufferWidth = 0;
	uint32_t backBufferHeight = 0;
	EFormat backBufferFormat = FORMAT_A8R8G8B8;
	bool windowed = true;
	bool autoDepthStencil = true;
	EFormat autoDepthStencilFormat = FORMAT_D24S8;
	// 0 or 1: no multisampling.
	uint32_t multiSampleType = 0;
	// 0 in a window.
	uint32_t fullScreenRefreshRate = 0;
	// Waits for the screen's vertical blank.
	bool vsync = false;
};

// A display mode an adapter offers.
struct SDisplayModeInfo
{
	uint32_t width = 0;
	uint32_t height = 0;
	uint32_t refreshRate = 0;
	EFormat format = FORMAT_X8R8G8B8;
};

// Who made an adapter and its driver.
struct SAdapterIdentifier
{
	std::string driver;
	std::string description;
	uint32_t driverVersionHigh = 0;
	uint32_t driverVersionLow = 0;
	uint32_t vendorId = 0;
	uint32_t deviceId = 0;
	uint32_t subSysId = 0;
	uint32_t revision = 0;
	std::string deviceIdentifier;
};

// Shader versions are 0xFFFE0000 (vertex) or 0xFFFF0000 (pixel) plus major x 256 plus minor.
inline constexpr uint32_t VertexShaderVersion(int major, int minor)
{
	return 0xFFFE0000u | (static_cast<uint32_t>(major) << 8) | static_cast<uint32_t>(minor);
}
inline constexpr uint32_t PixelShaderVersion(int major, int minor)
{
	return 0xFFFF0000u | (static_cast<uint32_t>(major) << 8) | static_cast<uint32_t>(minor);
}

enum EDeviceCapsFlags : uint32_t
{
	DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000,
};

// What a device can do.
// What the device keeps in memory, by kind of resource: bytes in use.
struct SResourceStatistics
{
	enum EKind
	{
		SURFACE,
		VOLUME,
		TEXTURE,
		VOLUME_TEXTURE,
		CUBE_TEXTURE,
		VERTEX_BUFFER,
		INDEX_BUFFER,
		KIND_COUNT
	};
	uint64_t totalBytes[KIND_COUNT] = {};
};

struct SDeviceCaps
{
	uint32_t devCaps = 0;
	uint32_t maxTextureWidth = 0;
	uint32_t maxTextureHeight = 0;
	// The largest side of a volume texture.
	uint32_t maxVolumeExtent = 0;
	uint32_t maxAnisotropy = 0;
	uint32_t maxTextureBlendStages = 0;
	uint32_t maxSimultaneousTextures = 0;
	uint32_t maxActiveLights = 0;
	uint32_t maxVertexBlendMatrices = 0;
	uint32_t maxVertexBlendMatrixIndex = 0;
	uint32_t maxStreams = 0;
	uint32_t vertexShaderVersion = 0;
	uint32_t pixelShaderVersion = 0;
};

// A 256-entry ramp per colour channel that the screen's output passes through.
struct SGammaRamp
{
	uint16_t red[256] = {};
	uint16_t green[256] = {};
	uint16_t blue[256] = {};
};

// A locked part of a surface: the first byte and the bytes from one row to the next.
struct SLockedRect
{
	int32_t pitch = 0;
	void* bits = nullptr;
};

// The size and kind of a surface or a texture level.
struct SSurfaceDesc
{
	EFormat format = FORMAT_UNKNOWN;
	uint32_t usage = 0;
	EPool pool = POOL_DEFAULT;
	uint32_t width = 0;
	uint32_t height = 0;
};

// The size and kind of a level of a volume texture.
struct SVolumeDesc
{
	EFormat format = FORMAT_UNKNOWN;
	uint32_t usage = 0;
	EPool pool = POOL_DEFAULT;
	uint32_t width = 0;
	uint32_t height = 0;
	uint32_t depth = 0;
};

// A box of a volume: left, top and front inside; right, bottom and back outside.
struct SVolumeBox
{
	uint32_t left = 0;
	uint32_t top = 0;
	uint32_t right = 0;
	uint32_t bottom = 0;
	uint32_t front = 0;
	uint32_t back = 0;
};

// A locked box of a volume: the first byte, the bytes from one row (of pixels, or of 4 x 4 blocks) to
// the next and from one slice to the next.
struct SLockedBox
{
	int32_t rowPitch = 0;
	int32_t slicePitch = 0;
	void* bits = nullptr;
};

// The faces of a cube texture, in the order files keep them.
enum ECubeFace : uint32_t
{
	CUBEFACE_POSITIVE_X,
	CUBEFACE_NEGATIVE_X,
	CUBEFACE_POSITIVE_Y,
	CUBEFACE_NEGATIVE_Y,
	CUBEFACE_POSITIVE_Z,
	CUBEFACE_NEGATIVE_Z,
	CUBEFACE_COUNT
};

// The size and kind of a vertex or index buffer.
struct SBufferDesc
{
	uint32_t length = 0;
	uint32_t usage = 0;
	EPool pool = POOL_DEFAULT;
	// The vertex format of a vertex buffer, the index format of an index buffer.
	uint32_t format = 0;
};
