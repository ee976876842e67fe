/*
 * Holds the catalogue of named colors as two parallel constant arrays, names and values, and joins
 * them by index into the shared ColorTable. The names are put in at compile time, while the values
 * and the last index arrive when fillColorTable runs. Code that reads a color's value or uses
 * lastColorIndex as a bound therefore has to run after that call; code that needs only names does
 * not. An entry's index is its identity across both arrays, so adding, removing or moving a color
 * means the same edit in each, plus colorCount when the number changes.
 */
#include "colors/color_table.h"

namespace torvex {

namespace {

// Names in byte order; the values below are indexed alike.
constexpr std::array<std::string_view, colorCount> colorNames = {
    "Aquamarine",
    "BakersChoc",
    "Black",
    "Blue",
    "BlueViolet",
    "Brass",
    "BrightGold",
    "Bronze",
    "Bronze2",
    "Brown",
    "CadetBlue",
    "Clear",
    "CoolCopper",
    "Copper",
    "Coral",
    "CornflowerBlue",
    "Cyan",
    "DarkBrown",
    "DarkGreen",
    "DarkOliveGreen",
    "DarkOrchid",
    "DarkPurple",
    "DarkSlateBlue",
    "DarkSlateGray",
    "DarkSlateGrey",
    "DarkTan",
    "DarkTurquoise",
    "DarkWood",
    "DimGray",
    "DimGrey",
    "DkGreenCopper",
    "DustyRose",
    "Feldspar",
    "Firebrick",
    "Flesh",
    "ForestGreen",
    "Gold",
    "Goldenrod",
    "Gray",
    "Gray05",
    "Gray10",
    "Gray15",
    "Gray20",
    "Gray25",
    "Gray30",
    "Gray35",
    "Gray40",
    "Gray45",
    "Gray50",
    "Gray55",
    "Gray60",
    "Gray65",
    "Gray70",
    "Gray75",
    "Gray80",
    "Gray85",
    "Gray90",
    "Gray95",
    "Green",
    "GreenCopper",
    "GreenYellow",
    "Grey",
    "HuntersGreen",
    "IndianRed",
    "Khaki",
    "LightBlue",
    "LightGray",
    "LightGrey",
    "LightSteelBlue",
    "LightWood",
    "LimeGreen",
    "Magenta",
    "MandarinOrange",
    "Maroon",
    "MediumAquamarine",
    "MediumBlue",
    "MediumForestGreen",
    "MediumGoldenrod",
    "MediumOrchid",
    "MediumSeaGreen",
    "MediumSlateBlue",
    "MediumSpringGreen",
    "MediumTurquoise",
    "MediumVioletRed",
    "MediumWood",
    "Mica",
    "MidnightBlue",
    "Navy",
    "NavyBlue",
    "NeonBlue",
    "NeonPink",
    "NewMidnightBlue",
    "NewTan",
    "OldGold",
    "Orange",
    "OrangeRed",
    "Orchid",
    "PaleGreen",
    "Pink",
    "Plum",
    "Quartz",
    "Red",
    "RichBlue",
    "Salmon",
    "Scarlet",
    "SeaGreen",
    "SemiSweetChoc",
    "Sienna",
    "Silver",
    "SkyBlue",
    "SlateBlue",
    "SpicyPink",
    "SpringGreen",
    "SteelBlue",
    "SummerSky",
    "Tan",
    "Thistle",
    "Turquoise",
    "VLightGrey",
    "VeryDarkBrown",
    "Violet",
    "VioletRed",
    "Wheat",
    "White",
    "Yellow",
    "YellowGreen",
};

// Each figure is the six-decimal value; the float nearest to it is what the
// program uses.  Only "Clear" (11) has a filter.
constexpr std::array<Rgbf, colorCount> colorValues = {{
    {0.439216f, 0.858824f, 0.576471f, 0.0f},  // 0 Aquamarine
    {0.360000f, 0.200000f, 0.090000f, 0.0f},  // 1 BakersChoc
    {0.000000f, 0.000000f, 0.000000f, 0.0f},  // 2 Black
    {0.000000f, 0.000000f, 1.000000f, 0.0f},  // 3 Blue
    {0.623520f, 0.372549f, 0.623529f, 0.0f},  // 4 BlueViolet
    {0.710000f, 0.650000f, 0.260000f, 0.0f},  // 5 Brass
    {0.850000f, 0.850000f, 0.100000f, 0.0f},  // 6 BrightGold
    {0.550000f, 0.470000f, 0.140000f, 0.0f},  // 7 Bronze
    {0.650000f, 0.490000f, 0.240000f, 0.0f},  // 8 Bronze2
    {0.647059f, 0.164706f, 0.164706f, 0.0f},  // 9 Brown
    {0.372549f, 0.623529f, 0.623529f, 0.0f},  // 10 CadetBlue
    {1.000000f, 1.000000f, 1.000000f, 1.0f},  // 11 Clear
    {0.850000f, 0.530000f, 0.100000f, 0.0f},  // 12 CoolCopper
    {0.720000f, 0.450000f, 0.200000f, 0.0f},  // 13 Copper
    {1.000000f, 0.498039f, 0.000000f, 0.0f},  // 14 Coral
    {0.258824f, 0.258824f, 0.435294f, 0.0f},  // 15 CornflowerBlue
    {0.000000f, 1.000000f, 1.000000f, 0.0f},  // 16 Cyan
    {0.360000f, 0.250000f, 0.200000f, 0.0f},  // 17 DarkBrown
    {0.184314f, 0.309804f, 0.184314f, 0.0f},  // 18 DarkGreen
    {0.309804f, 0.309804f, 0.184314f, 0.0f},  // 19 DarkOliveGreen
    {0.600000f, 0.196078f, 0.800000f, 0.0f},  // 20 DarkOrchid
    {0.530000f, 0.120000f, 0.470000f, 0.0f},  // 21 DarkPurple
    {0.419608f, 0.137255f, 0.556863f, 0.0f},  // 22 DarkSlateBlue
    {0.184314f, 0.309804f, 0.309804f, 0.0f},  // 23 DarkSlateGray
    {0.184314f, 0.309804f, 0.309804f, 0.0f},  // 24 DarkSlateGrey
    {0.590000f, 0.410000f, 0.310000f, 0.0f},  // 25 DarkTan
    {0.439216f, 0.576471f, 0.858824f, 0.0f},  // 26 DarkTurquoise
    {0.520000f, 0.370000f, 0.260000f, 0.0f},  // 27 DarkWood
    {0.329412f, 0.329412f, 0.329412f, 0.0f},  // 28 DimGray
    {0.329412f, 0.329412f, 0.329412f, 0.0f},  // 29 DimGrey
    {0.290000f, 0.460000f, 0.430000f, 0.0f},  // 30 DkGreenCopper
    {0.520000f, 0.390000f, 0.390000f, 0.0f},  // 31 DustyRose
    {0.820000f, 0.570000f, 0.460000f, 0.0f},  // 32 Feldspar
    {0.556863f, 0.137255f, 0.137255f, 0.0f},  // 33 Firebrick
    {0.960000f, 0.800000f, 0.690000f, 0.0f},  // 34 Flesh
    {0.137255f, 0.556863f, 0.137255f, 0.0f},  // 35 ForestGreen
    {0.800000f, 0.498039f, 0.196078f, 0.0f},  // 36 Gold
    {0.858824f, 0.858824f, 0.439216f, 0.0f},  // 37 Goldenrod
    {0.752941f, 0.752941f, 0.752941f, 0.0f},  // 38 Gray
    {0.050000f, 0.050000f, 0.050000f, 0.0f},  // 39 Gray05
    {0.100000f, 0.100000f, 0.100000f, 0.0f},  // 40 Gray10
    {0.150000f, 0.150000f, 0.150000f, 0.0f},  // 41 Gray15
    {0.200000f, 0.200000f, 0.200000f, 0.0f},  // 42 Gray20
    {0.250000f, 0.250000f, 0.250000f, 0.0f},  // 43 Gray25
    {0.300000f, 0.300000f, 0.300000f, 0.0f},  // 44 Gray30
    {0.350000f, 0.350000f, 0.350000f, 0.0f},  // 45 Gray35
    {0.400000f, 0.400000f, 0.400000f, 0.0f},  // 46 Gray40
    {0.450000f, 0.450000f, 0.450000f, 0.0f},  // 47 Gray45
    {0.500000f, 0.500000f, 0.500000f, 0.0f},  // 48 Gray50
    {0.550000f, 0.550000f, 0.550000f, 0.0f},  // 49 Gray55
    {0.600000f, 0.600000f, 0.600000f, 0.0f},  // 50 Gray60
    {0.650000f, 0.650000f, 0.650000f, 0.0f},  // 51 Gray65
    {0.700000f, 0.700000f, 0.700000f, 0.0f},  // 52 Gray70
    {0.750000f, 0.750000f, 0.750000f, 0.0f},  // 53 Gray75
    {0.800000f, 0.800000f, 0.800000f, 0.0f},  // 54 Gray80
    {0.850000f, 0.850000f, 0.850000f, 0.0f},  // 55 Gray85
    {0.900000f, 0.900000f, 0.900000f, 0.0f},  // 56 Gray90
    {0.950000f, 0.950000f, 0.950000f, 0.0f},  // 57 Gray95
    {0.000000f, 1.000000f, 0.000000f, 0.0f},  // 58 Green
    {0.320000f, 0.490000f, 0.460000f, 0.0f},  // 59 GreenCopper
    {0.576471f, 0.858824f, 0.439216f, 0.0f},  // 60 GreenYellow
    {0.752941f, 0.752941f, 0.752941f, 0.0f},  // 61 Grey
    {0.130000f, 0.370000f, 0.310000f, 0.0f},  // 62 HuntersGreen
    {0.309804f, 0.184314f, 0.184314f, 0.0f},  // 63 IndianRed
    {0.623529f, 0.623529f, 0.372549f, 0.0f},  // 64 Khaki
    {0.749020f, 0.847059f, 0.847059f, 0.0f},  // 65 LightBlue
    {0.658824f, 0.658824f, 0.658824f, 0.0f},  // 66 LightGray
    {0.658824f, 0.658824f, 0.658824f, 0.0f},  // 67 LightGrey
    {0.560784f, 0.560784f, 0.737255f, 0.0f},  // 68 LightSteelBlue
    {0.910000f, 0.760000f, 0.650000f, 0.0f},  // 69 LightWood
    {0.196078f, 0.800000f, 0.196078f, 0.0f},  // 70 LimeGreen
    {1.000000f, 0.000000f, 1.000000f, 0.0f},  // 71 Magenta
    {0.890000f, 0.470000f, 0.200000f, 0.0f},  // 72 MandarinOrange
    {0.556863f, 0.137255f, 0.419608f, 0.0f},  // 73 Maroon
    {0.196078f, 0.800000f, 0.600000f, 0.0f},  // 74 MediumAquamarine
    {0.196078f, 0.196078f, 0.800000f, 0.0f},  // 75 MediumBlue
    {0.419608f, 0.556863f, 0.137255f, 0.0f},  // 76 MediumForestGreen
    {0.917647f, 0.917647f, 0.678431f, 0.0f},  // 77 MediumGoldenrod
    {0.576471f, 0.439216f, 0.858824f, 0.0f},  // 78 MediumOrchid
    {0.258824f, 0.435294f, 0.258824f, 0.0f},  // 79 MediumSeaGreen
    {0.498039f, 0.000000f, 1.000000f, 0.0f},  // 80 MediumSlateBlue
    {0.498039f, 1.000000f, 0.000000f, 0.0f},  // 81 MediumSpringGreen
    {0.439216f, 0.858824f, 0.858824f, 0.0f},  // 82 MediumTurquoise
    {0.858824f, 0.439216f, 0.576471f, 0.0f},  // 83 MediumVioletRed
    {0.650000f, 0.500000f, 0.390000f, 0.0f},  // 84 MediumWood
    {0.000000f, 0.000000f, 0.000000f, 0.0f},  // 85 Mica
    {0.184314f, 0.184314f, 0.309804f, 0.0f},  // 86 MidnightBlue
    {0.137255f, 0.137255f, 0.556863f, 0.0f},  // 87 Navy
    {0.137255f, 0.137255f, 0.556863f, 0.0f},  // 88 NavyBlue
    {0.300000f, 0.300000f, 1.000000f, 0.0f},  // 89 NeonBlue
    {1.000000f, 0.430000f, 0.780000f, 0.0f},  // 90 NeonPink
    {0.000000f, 0.000000f, 0.610000f, 0.0f},  // 91 NewMidnightBlue
    {0.920000f, 0.780000f, 0.620000f, 0.0f},  // 92 NewTan
    {0.810000f, 0.710000f, 0.230000f, 0.0f},  // 93 OldGold
    {1.000000f, 0.500000f, 0.000000f, 0.0f},  // 94 Orange
    {1.000000f, 0.000000f, 0.498039f, 0.0f},  // 95 OrangeRed
    {0.858824f, 0.439216f, 0.858824f, 0.0f},  // 96 Orchid
    {0.560784f, 0.737255f, 0.560784f, 0.0f},  // 97 PaleGreen
    {0.737255f, 0.560784f, 0.560784f, 0.0f},  // 98 Pink
    {0.917647f, 0.678431f, 0.917647f, 0.0f},  // 99 Plum
    {0.850000f, 0.850000f, 0.950000f, 0.0f},  // 100 Quartz
    {1.000000f, 0.000000f, 0.000000f, 0.0f},  // 101 Red
    {0.350000f, 0.350000f, 0.670000f, 0.0f},  // 102 RichBlue
    {0.435294f, 0.258824f, 0.258824f, 0.0f},  // 103 Salmon
    {0.550000f, 0.090000f, 0.090000f, 0.0f},  // 104 Scarlet
    {0.137255f, 0.556863f, 0.419608f, 0.0f},  // 105 SeaGreen
    {0.420000f, 0.260000f, 0.150000f, 0.0f},  // 106 SemiSweetChoc
    {0.556863f, 0.419608f, 0.137255f, 0.0f},  // 107 Sienna
    {0.900000f, 0.910000f, 0.980000f, 0.0f},  // 108 Silver
    {0.196078f, 0.600000f, 0.800000f, 0.0f},  // 109 SkyBlue
    {0.000000f, 0.498039f, 1.000000f, 0.0f},  // 110 SlateBlue
    {1.000000f, 0.110000f, 0.680000f, 0.0f},  // 111 SpicyPink
    {0.000000f, 1.000000f, 0.498039f, 0.0f},  // 112 SpringGreen
    {0.137255f, 0.419608f, 0.556863f, 0.0f},  // 113 SteelBlue
    {0.220000f, 0.690000f, 0.870000f, 0.0f},  // 114 SummerSky
    {0.858824f, 0.576471f, 0.439216f, 0.0f},  // 115 Tan
    {0.847059f, 0.749020f, 0.847059f, 0.0f},  // 116 Thistle
    {0.678431f, 0.917647f, 0.917647f, 0.0f},  // 117 Turquoise
    {0.800000f, 0.800000f, 0.800000f, 0.0f},  // 118 VLightGrey
    {0.350000f, 0.160000f, 0.140000f, 0.0f},  // 119 VeryDarkBrown
    {0.309804f, 0.184314f, 0.309804f, 0.0f},  // 120 Violet
    {0.800000f, 0.196078f, 0.600000f, 0.0f},  // 121 VioletRed
    {0.847059f, 0.847059f, 0.749020f, 0.0f},  // 122 Wheat
    {1.000000f, 1.000000f, 1.000000f, 0.0f},  // 123 White
    {1.000000f, 1.000000f, 0.000000f, 0.0f},  // 124 Yellow
    {0.600000f, 0.800000f, 0.196078f, 0.0f},  // 125 YellowGreen
}};

}  // namespace

// Stays 0 until fillColorTable sets it to 125, so a loop or picker bounded by it before then
// reaches only the first entry. It is an inclusive bound: a loop over the table needs <= with it,
// or < with colorCount.
std::int16_t lastColorIndex = 0;
// The names are there from the start; fillColorTable adds the values.
constinit std::array<ColorEntry, colorCount> ColorTable = [] {
    // The empty braces zero the four floats of each entry. They are needed for constinit: without
    // them the floats would be indeterminate, and a result holding such values cannot be a
    // constant initializer. The zeros also mean that an entry not yet filled reads as black
    // without filter, the same value as the real "Black" (2) and "Mica" (85), so a reader cannot
    // tell from the value alone that the table is still unfilled.
    std::array<ColorEntry, colorCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Copies only the view, not the characters. The view points at a string literal, which
        // lives as long as the program, so a name taken from the table stays valid and nobody has
        // to free it. An array with fewer initializers than colorCount still compiles and leaves
        // empty names at the end, whereas one with too many is a compile error.
        table[i].name = colorNames[i];
    }
    // constinit makes the compiler reject the table if this lambda cannot be evaluated at compile
    // time. The names are therefore in place before any dynamic initialization, and static objects
    // in other source files may read them whatever order they are constructed in. It does not make
    // the table const, which is what lets fillColorTable write to it.
    return table;
}();

// Running it again writes the same values, so a repeated call changes nothing. There is no
// locking, so it has to finish before another thread reads the table or lastColorIndex.
void fillColorTable() {
    for (std::size_t i = 0; i < ColorTable.size(); ++i) {
        // Copies red, green, blue and filter together and leaves the name alone. At i = 11 "Clear"
        // receives 1, 1, 1 with filter 1, while at i = 123 "White" receives the same three colors
        // with filter 0, so comparing only the first three figures would confuse the two. Values
        // are not unique even with all four: "Gray" (38) and "Grey" (61) are equal, so a search by
        // value may have several matches.
        ColorTable[i].rgbf = colorValues[i];
    }
    // 126 - 1 = 125, the index of "YellowGreen", which fits the 16-bit type easily. Being derived
    // from colorCount, it follows when the catalogue grows. It is set after the loop, so within
    // one thread the wider bound appears only once the values it covers are in place.
    lastColorIndex = colorCount - 1;
}

}  // namespace torvex
