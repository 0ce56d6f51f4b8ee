// The trees of the map, drawn with one instanced draw per tree type and map cell. Each instance carries its place
// and turn in TexCoord2 (x, height, z, rotation in radians) and the slope of the ground under it in TexCoord3
// (along x, along z), which leans the tree's foot with the ground. tex0 is the tree's texture (alpha cut out),
// tex2 the tint of the tree phases, tex3 the terrain's colour map, tex4 the season texture, tex5 the fog of war.
// While vUnderwaterShown is 1 the water hides what lies below its level, and a tree leaves that part to the ground,
// which the terrain snapshot is then copied from.

parameters
{
	mat4 ViewProjectionMatrix;
	vec4 vCamPos;
	vec4 vMapSize = vec4(1024.0, 512.0, 0.0, 0.0);
	vec4 vLightDir = vec4(-0.45, -1.0, 0.35, 0.0);
	vec3 vFoWOpacity_Time;
	float vUnderwaterShown = 0.0;
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex2 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex3 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex4 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex5 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	vec3 normal;
	vec2 mapUv;
	vec2 fileUv;
	float height;
}

vertex
{
	vec4 Tree()
	{
		vec4 place = vantor_TexCoord2;
		float c = cos(place.w);
		float s = sin(place.w);
		vec3 local = vantor_Position.xyz;
		vec3 turned = vec3(c * local.x - s * local.z, local.y, s * local.x + c * local.z);
		turned.y += vantor_TexCoord3.x * turned.x + vantor_TexCoord3.y * turned.z;
		vec3 world = place.xyz + turned;
		uv = vantor_TexCoord0.xy;
		normal = vec3(c * vantor_Normal.x - s * vantor_Normal.z, vantor_Normal.y, s * vantor_Normal.x + c * vantor_Normal.z);
		mapUv = vec2((place.x + 0.5) / vMapSize.x, (place.z + 0.5) / vMapSize.y);
		fileUv = vec2(mapUv.x, 1.0 - mapUv.y);
		height = world.y;
		return ViewProjectionMatrix * vec4(world, 1.0);
	}
}

fragment
{
	// The water's level, as the terrain has it.
	const float WATER_LEVEL = 19.0;

	vec4 TreeColour()
	{
		vec4 texel = texture(tex0, uv);
		if (texel.a < 0.5 || (vUnderwaterShown > 0.5 && height < WATER_LEVEL))
			discard;
		float light = 0.55 + 0.5 * clamp(dot(normalize(normal), -normalize(vLightDir.xyz)), 0.0, 1.0);
		vec3 ground = texture(tex3, fileUv).rgb;
		vec3 colour = texel.rgb * mix(vec3(1.0), ground * 2.0, 0.25) * light;
		vec4 season = texture(tex4, mapUv);
		colour = mix(colour, vec3(0.9, 0.92, 0.95), clamp(season.g, 0.0, 1.0) * 0.45);
		return vec4(colour * (1.0 - 0.45 * season.r * vFoWOpacity_Time.x), 1.0);
	}
}

technique Tree
{
	pass { vertex = Tree; fragment = TreeColour; ZEnable = true; CullMode = None; }
}
