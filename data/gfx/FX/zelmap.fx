// The terrain of the 3D map and the sky behind it.
//
// The terrain is drawn block by block from one 65 x 65 grid: QuadOffset_Scale_IsDetail places the block (x, z of
// its corner, map units per grid cell, 1 for the finest detail) and vSnap says which of its edges (top, bottom,
// left, right) meet a coarser neighbour, whose odd vertices then take the height halfway along the edge. Heights
// come from the green channel of tex1 (technique Terrain) or from the height stream (TerrainNoVertexTexture, the
// height and the stitch height x 100). Pass 0 shows the terrain, pass 1 the colours of the map mode, pass 2 the
// ground under the water for the terrain snapshot.
//
// Images from the map folder have their top row at the map's far edge; the textures the renderer builds from
// the map (terrain ids, province colours, stripes, seasons) have their first row at z = 0.

parameters
{
	mat4 ViewProjectionMatrix;
	mat4 ViewMatrix;
	mat4 InvViewMatrix;
	mat4 InvViewProjMatrix;
	vec4 vCamPos;
	vec4 vCamLookAtDir;
	vec4 vMapSize = vec4(1024.0, 512.0, 0.0, 0.0);
	vec4 vLightDir = vec4(-0.45, -1.0, 0.35, 0.0);
	float vHeightScale = 0.2;
	vec4 QuadOffset_Scale_IsDetail;
	float vUseMultisample;
	vec4 vSnap;
	vec3 vFoWOpacity_Time;
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex2 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex3 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex4 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex5 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex6 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex7 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex8 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	samplerCube texReflection { MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec3 world;
	vec2 fileUv;
	vec2 mapUv;
	vec3 skyRay;
}

common
{
	const float WATER_LEVEL = 19.0;

	vec2 FileUv(vec2 xz)
	{
		return vec2((xz.x + 0.5) / vMapSize.x, 1.0 - (xz.y + 0.5) / vMapSize.y);
	}

	vec2 MapUv(vec2 xz)
	{
		return vec2((xz.x + 0.5) / vMapSize.x, (xz.y + 0.5) / vMapSize.y);
	}
}

vertex
{
	float HeightAt(vec2 xz)
	{
		return textureLod(tex1, FileUv(xz), 0.0).g * 255.0 * vHeightScale;
	}

	vec2 GridPoint()
	{
		return QuadOffset_Scale_IsDetail.xy + vantor_Position.xy * QuadOffset_Scale_IsDetail.z;
	}

	bool Snapped()
	{
		int code = int(vantor_Position.z + 0.5);
		return code > 0 && vSnap[code - 1] > 0.5;
	}

	vec4 Place(vec2 xz, float height)
	{
		world = vec3(xz.x, height, xz.y);
		fileUv = FileUv(xz);
		mapUv = MapUv(xz);
		return ViewProjectionMatrix * vec4(world, 1.0);
	}

	vec4 Terrain()
	{
		vec2 xz = GridPoint();
		float cell = QuadOffset_Scale_IsDetail.z;
		vec2 along = vantor_Position.w > 0.5 ? vec2(0.0, cell) : vec2(cell, 0.0);
		float height = Snapped() ? 0.5 * (HeightAt(xz - along) + HeightAt(xz + along)) : HeightAt(xz);
		return Place(xz, height);
	}

	vec4 TerrainNoVertexTexture()
	{
		float height = vantor_TexCoord0.x * 0.01;
		float stitch = vantor_TexCoord0.y * 0.01;
		return Place(GridPoint(), Snapped() ? 0.5 * (height + stitch) : height);
	}

	vec4 Sky()
	{
		vec4 far = InvViewProjMatrix * vec4(vantor_Position.xy, 1.0, 1.0);
		skyRay = far.xyz / far.w - vCamPos.xyz;
		return vec4(vantor_Position.xy, 1.0, 1.0);
	}
}

fragment
{
	float Shade()
	{
		vec4 encoded = texture(tex1, fileUv);
		vec2 tilt = encoded.rb * 2.0 - 1.0;
		vec3 normal = vec3(tilt.x, sqrt(max(1.0 - dot(tilt, tilt), 0.0)), tilt.y);
		return 0.5 + 0.6 * clamp(dot(normal, -normalize(vLightDir.xyz)), 0.0, 1.0);
	}

	vec3 Detail()
	{
		int type = int(texture(tex4, mapUv).b * 255.0 + 0.5) % 100;
		vec2 tile = vec2(float(type % 4), float(type / 4 % 4));
		return texture(tex0, (tile + fract(world.xz / 24.0)) * 0.25).rgb;
	}

	// Snow of the season and the veil over what the player cannot see.
	vec3 Season(vec3 colour)
	{
		vec4 season = texture(tex6, mapUv);
		colour = mix(colour, vec3(0.92, 0.94, 0.97), clamp(season.g, 0.0, 1.0) * 0.6);
		return colour * (1.0 - 0.45 * season.r * vFoWOpacity_Time.x);
	}

	vec4 TerrainView()
	{
		vec3 colour = texture(tex2, fileUv).rgb * mix(vec3(1.0), Detail() * 2.0, 0.3);
		if (world.y >= WATER_LEVEL)
			colour *= Shade();
		return vec4(Season(colour), 1.0);
	}

	vec4 Coloured()
	{
		vec3 province = texture(tex3, mapUv).rgb;
		vec3 ground = texture(tex2, fileUv).rgb;
		vec3 colour;
		if (world.y < WATER_LEVEL)
			colour = mix(ground, province, 0.3);
		else
			colour = province * Shade() * mix(vec3(1.0), Detail() * 2.0, 0.12);
		vec4 stripe = texture(tex5, mapUv);
		float band = step(0.5, fract((world.x + world.z) / 6.0));
		colour = mix(colour, stripe.rgb * Shade(), stripe.a * band);
		return vec4(Season(colour), 1.0);
	}

	vec4 Underwater()
	{
		return vec4(texture(tex0, world.xz / 32.0).rgb * texture(tex2, fileUv).rgb * 1.5, 1.0);
	}

	vec4 SkyColour()
	{
		vec3 ray = normalize(skyRay);
		vec3 horizon = vec3(0.78, 0.84, 0.9);
		vec3 zenith = vec3(0.36, 0.52, 0.74);
		vec3 gradient = mix(horizon, zenith, clamp(ray.y * 2.0, 0.0, 1.0));
		return vec4(mix(gradient, texture(texReflection, ray).rgb, 0.25), 1.0);
	}
}

technique Terrain
{
	pass { vertex = Terrain; fragment = TerrainView; ZEnable = true; CullMode = None; }
	pass { vertex = Terrain; fragment = Coloured; ZEnable = true; CullMode = None; }
	pass { vertex = Terrain; fragment = Underwater; ZEnable = true; CullMode = None; }
}

technique TerrainNoVertexTexture
{
	pass { vertex = TerrainNoVertexTexture; fragment = TerrainView; ZEnable = true; CullMode = None; }
	pass { vertex = TerrainNoVertexTexture; fragment = Coloured; ZEnable = true; CullMode = None; }
	pass { vertex = TerrainNoVertexTexture; fragment = Underwater; ZEnable = true; CullMode = None; }
}

technique Sky
{
	pass { vertex = Sky; fragment = SkyColour; ZEnable = true; ZWriteEnable = false; ZFunc = LessEqual; CullMode = None; }
}
