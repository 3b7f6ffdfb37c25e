#!/usr/bin/env python3
"""Writes the panel templates of the production and sales pages and their
dialogs (assets/ui/Pages, assets/ui/Production, assets/ui/Sales).

The pages repeat one piece many times (six lines of two slots, six
materials, sixteen gears), each with its own control names, so they are
written from this script rather than by hand. They build on the shared
pieces of assets/ui/Shared (cards, buttons, dialog frame) and the palette;
run it again after changing the layout here:

    python3 tools/ui/make-economy-pages.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "assets", "ui")

# Top bar 170 high, tab bar 196 high (1080 x 1920 reference).
TOP_BAR = 170
TAB_BAR = 196
# The guide box stands on the tab bar; a page's scroll view ends where the
# box does, so no strip of a line shows between the box and the tab bar.
GUIDE_BOTTOM = TAB_BAR + 24


def rt(**fields):
    return {"type": "RectTransform", "fields": fields}


def node(name, transform=None, components=None, children=None, use=None, active=None):
    n = {"name": name}
    if use:
        n["use"] = use
    if active is not None:
        n["active"] = active
    if transform is not None:
        if use:
            transform = {"fields": transform["fields"]}
        n["transform"] = transform
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def place(pos, size, anchor=None, pivot=None):
    f = {}
    if anchor is not None:
        f["anchorMin"] = anchor
        f["anchorMax"] = anchor
    if pivot is not None:
        f["pivot"] = pivot
    f["anchoredPosition"] = pos
    f["sizeDelta"] = size
    return rt(**f)


def stretch(left=0, bottom=0, right=0, top=0):
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[left, bottom], offsetMax=[-right, -top])


def text_comp(s, size, align="MiddleCenter", color="$ink", bold=False, overflow=None):
    f = {"text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    if overflow:
        f["horizontalOverflow"] = overflow
    return {"type": "Text", "fields": f}


def text(name, s, size, pos, wh, align="MiddleCenter", color="$ink", bold=False, anchor=None, pivot=None,
         active=None, overflow=None):
    # A line needs about 1.5 times the font size; a shorter box shows nothing.
    wh = [wh[0], max(wh[1], int(size * 1.5 + 0.5))]
    return node(name, place(pos, wh, anchor, pivot), [text_comp(s, size, align, color, bold, overflow)], active=active)


def image(name, sprite, pos, wh, color=None, aspect=True, raycast=False, anchor=None, active=None, extra=None):
    f = {"sprite": sprite, "raycastTarget": raycast}
    if aspect:
        f["preserveAspect"] = True
    if color:
        f["color"] = color
    comps = [{"type": "Image", "fields": f}] + (extra or [])
    return node(name, place(pos, wh, anchor), comps, active=active)


def panel_bk(name, pos, wh, color="$creamDeep", anchor=None, pivot=None, children=None, active=None, raycast=False):
    img = {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                       "color": color, "raycastTarget": raycast}}
    return node(name, place(pos, wh, anchor, pivot), [img], children, active=active)


def card(name, pos, wh, anchor=None, pivot=None, children=None, active=None):
    return node(name, place(pos, wh, anchor, pivot), None, children, use="Card", active=active)


def label_child(s, size=None, color=None, rect=None, bold=None):
    f = {"text": s}
    if size:
        f["fontSize"] = size
    if color:
        f["color"] = color
    if bold is not None:
        f["fontStyle"] = "Bold" if bold else "Normal"
    n = {"name": "Label", "components": [{"type": "Text", "fields": f}]}
    if rect:
        n["transform"] = {"fields": rect}
    return n


def primary(name, label, pos, wh, size=40, color=None, anchor=None, active=None, children=None):
    kids = [label_child(label, size)] + (children or [])
    comps = [{"type": "Image", "fields": {"color": color}}] if color else None
    return node(name, place(pos, wh, anchor), comps, kids, use="PrimaryButton", active=active)


def cost_button(name, label, pos, wh, icon="Coin", size=38, anchor=None, active=None, label_rect=None):
    kids = [label_child(label, size, rect=label_rect), {"name": "Icon", "components": [
        {"type": "Image", "fields": {"sprite": icon}}]}]
    return node(name, place(pos, wh, anchor), None, kids, use="CostButton", active=active)


def slider(name, pos, wh, value=0, active=None):
    track = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                         "type": "Sliced", "color": "$lockedSoft", "raycastTarget": False}}
    fill = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                        "type": "Sliced", "color": "$brand", "raycastTarget": False}}
    return node(name, place(pos, wh), [{"type": "Slider", "fields": {"interactable": False, "transition": "None",
                                                                        "value": value}}],
                [node("Background", stretch(), [track]),
                 node("Fill Area", stretch(), None, [node("Fill", rt(anchorMin=[0, 0], anchorMax=[0, 1],
                                                                        sizeDelta=[0, 0]), [fill])])],
                active=active)


def ref(path, component=None):
    r = {"$ref": path}
    if component:
        r["$component"] = component
    return r


def refs(prefix, paths, component=None):
    """Fields named after the last control of each path, first letter lower:
    "Block/PriceNum" becomes "priceNum"."""
    out = {}
    for p in paths:
        name = p.rsplit("/", 1)[-1]
        out[name[0].lower() + name[1:]] = ref(prefix + p, component)
    return out


def write(folder, name, root):
    path = os.path.join(UI, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def page_root(name, components, children):
    return {"name": name, "transform": rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            "components": components, "children": children}


# ---------------------------------------------------------------- guide box

def guide_box():
    kids = [
        image("GuideIcon", "Tasks", [-400, 78], [96, 96]),
        text("GuideTaskTmp", "", 40, [40, 100], [780, 56], "MiddleLeft", "$brandDark", True),
        text("GuideDescribeTmp", "", 32, [40, 30], [780, 96], "UpperLeft", "$ink"),
        slider("GuideTaskSlider", [-110, -52], [560, 30]),
        text("GuideProgressTmp", "", 30, [-110, -52], [560, 40], "MiddleCenter", "$ink", True),
        image("RewardIcon", "Gift", [-404, -112], [54, 54]),
        text("GuideRewardTmp", "", 32, [-60, -112], [620, 50], "MiddleLeft", "$accentDark", True),
        primary("GuideBtn", "完成", [330, -82], [230, 100], 42, "$accent", active=False),
    ]
    root = {"name": "GuideTaskBox", "use": "Card", "transform": {"fields": {"sizeDelta": [980, 300]}},
            "children": kids}
    write("Production", "GuideTaskBox", root)


# ---------------------------------------------------------------- production page

SLOT_W, SLOT_H = 490, 470
LINE_H = 80 + SLOT_H + 20


def make_slot(line, slot):
    base = "Production_%d_%d" % (line, slot)
    x = -250 if slot == 1 else 250
    make_kids = [
        panel_bk("SlotBk", [0, 0], [SLOT_W, SLOT_H], "$cream"),
        # The product's own garment (its cloth picture), the same picture the
        # garment has everywhere else.
        image(base + "_Factory", "ClothImage%d" % ((line - 1) * 2 + slot), [-160, 150], [130, 130]),
        text(base + "_Name", "", 40, [70, 188], [320, 56], "MiddleLeft", "$ink", True),
        text(base + "_NumText", "", 30, [70, 136], [320, 44], "MiddleLeft", "$ink"),
        text(base + "_PeopleNumText", "", 30, [70, 92], [320, 44], "MiddleLeft", "$inkSoft"),
        text(base + "_MoneySpeed", "", 30, [0, 40], [440, 44], "MiddleLeft", "$accentDark", True),
        text(base + "_SpeedText", "", 30, [0, -4], [440, 44], "MiddleLeft", "$brandDark"),
        text(base + "_StatusText", "", 30, [0, -4], [440, 44], "MiddleRight", "$badge", True),
        slider(base + "_Slider", [0, -50], [440, 30]),
        # Each material by its picture and its name (several are bolts of
        # cloth that only the name tells apart), then the amount.
        node(base + "_CostText", place([0, -100], [440, 56]), None, [
            text("CostCaption", "消耗", 28, [-190, 0], [70, 50], "MiddleLeft", "$inkSoft"),
            image("Material1Img", "Material1", [-128, 0], [52, 52]),
            text("Material1Name", "", 26, [-70, 0], [60, 50], "MiddleLeft", "$inkSoft"),
            text("Material1Num", "", 30, [-8, 0], [60, 50], "MiddleLeft", "$ink", True),
            image("Material2Img", "Material2", [72, 0], [52, 52]),
            text("Material2Name", "", 26, [130, 0], [60, 50], "MiddleLeft", "$inkSoft"),
            text("Material2Num", "", 30, [192, 0], [60, 50], "MiddleLeft", "$ink", True),
        ]),
        cost_button(base + "_UpgrdeBtn", "", [0, -178], [420, 104], size=34),
    ]
    if line == 1 and slot == 1:
        make_kids.append(primary("Production1ManualBtn", "手动生产", [0, -178], [420, 104], 42, active=False,
                                 children=[{"name": "Gloss"}]))
    unlock_kids = [
        panel_bk("SlotBk", [0, 0], [SLOT_W, SLOT_H], "$lockedSoft"),
        image("LockIcon", "Locked", [0, 100], [140, 140]),
        text(base + "_UnlockTitle", "", 38, [0, -20], [460, 56], "MiddleCenter", "$ink", True),
        text(base + "_UnlockText", "", 32, [0, -90], [460, 90], "MiddleCenter", "$inkSoft"),
    ]
    return [node(base + "_Make", place([x, -45], [SLOT_W, SLOT_H]), None, make_kids),
            node(base + "_Unlock", place([x, -45], [SLOT_W, SLOT_H]), None, unlock_kids, active=False)]


def make_line(line):
    kids = [
        panel_bk("TitleBk", [0, -8], [1000, 68], "$brandSoft", anchor=[0.5, 1], pivot=[0.5, 1]),
        image("TitleIcon", "SewingNeedle", [-460, -42], [54, 54], anchor=[0.5, 1]),
        text("Production_%d_NameText" % line, "", 40, [-60, -42], [700, 60], "MiddleLeft", "$brandDark", True,
             anchor=[0.5, 1]),
    ] + make_slot(line, 1) + make_slot(line, 2)
    return card("ProductLine%d" % line, [0, 0], [1040, LINE_H], children=kids)


MATERIAL_ROW_H = 90
MATERIAL_HEAD_H = 110
MATERIAL_BASE_H = MATERIAL_HEAD_H + 3 * MATERIAL_ROW_H + 20


def make_material_row(n):
    kids = [
        panel_bk("RowBk", [0, 0], [1000, 80], "$cream"),
        image("Material_%d_Icon" % n, "Material%d" % n, [-455, 0], [66, 66]),
        text("Material_%d_Name" % n, "", 34, [-310, 0], [200, 60], "MiddleLeft", "$ink", True),
        text("StockCaption", "库存", 28, [-150, 0], [70, 50], "MiddleLeft", "$inkSoft"),
        text("Material_%d_Num" % n, "", 34, [-40, 0], [150, 60], "MiddleLeft", "$ink", True),
        image("PriceIcon", "Coin", [60, 0], [40, 40]),
        text("Material_%d_Price" % n, "", 30, [150, 0], [140, 60], "MiddleLeft", "$inkSoft"),
        cost_button("Material_%d_BuyBtn" % n, "", [375, 0], [250, 76], size=34,
                    label_rect={"offsetMin": [80, 0], "offsetMax": [-12, 0]}),
    ]
    return node("Material_%d" % n, rt(sizeDelta=[1000, 80]), None, kids)


def product_page():
    # The strip's own rect keeps the height the page gives it (room for three
    # materials at least); the card drawn behind the rows fits the rows that
    # show: it is the first child of the rows (left out of their layout),
    # reaching up over the heading, so it is drawn first.
    face = node("Face", rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[-20, -20], offsetMax=[20, MATERIAL_HEAD_H]),
                [{"type": "LayoutElement", "fields": {"ignoreLayout": True}}], use="Card")
    rows = node("Rows", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -MATERIAL_HEAD_H],
                           sizeDelta=[-40, 6 * MATERIAL_ROW_H]),
                [{"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "childControlWidth": False,
                                                             "childControlHeight": False,
                                                             "childForceExpandWidth": False,
                                                             "childForceExpandHeight": False,
                                                             "childAlignment": "UpperCenter"}},
                 {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                [face] + [make_material_row(n) for n in range(1, 7)])
    materials = node("MaterialItems", place([0, 0], [1040, MATERIAL_BASE_H]), None, [
        rows,
        image("StripIcon", "Material1", [-460, -52], [64, 64], anchor=[0.5, 1]),
        text("StripTitle", "原料仓库", 40, [-320, -52], [220, 60], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
        text("GearCaption", "每次购买", 30, [-70, -52], [140, 50], "MiddleRight", "$inkSoft", anchor=[0.5, 1]),
        text("CurrentMaterialGearTmp", "", 36, [80, -52], [150, 56], "MiddleLeft", "$brandDark", True,
             anchor=[0.5, 1]),
        primary("ChangeMaterialGearBtn", "切换档位", [370, -52], [250, 80], 34, anchor=[0.5, 1]),
    ])
    content_kids = [materials] + [make_line(l) for l in range(1, 7)]
    content = node("Content", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                                 sizeDelta=[0, 4000]),
                   [{"type": "VerticalLayoutGroup", "fields": {"spacing": 26, "padding": [0, 0, 14, 340],
                                                                "childControlWidth": False,
                                                                "childControlHeight": False,
                                                                "childForceExpandWidth": False,
                                                                "childForceExpandHeight": False,
                                                                "childAlignment": "UpperCenter"}},
                    {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                   content_kids)
    header_top = TOP_BAR + 10
    header_h = 120
    scroll = node("ProductScroll", stretch(0, GUIDE_BOTTOM, 0, header_top + header_h + 10),
                  [{"type": "ScrollRect", "fields": {"content": ref("ProductScroll/Viewport/Content",
                                                                     "RectTransform"),
                                                      "viewport": ref("ProductScroll/Viewport", "RectTransform"),
                                                      "horizontal": False, "vertical": True,
                                                      "movementType": "Clamped", "inertia": False}}],
                  [node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}},
                                                {"type": "RectMask2D"}], [content])])
    boost_btn = node("ProductAdBoostBtn", place([350, 0], [300, 96]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$accent"}},
        {"type": "Button"}], [
        image("Icon", "Video", [-104, 0], [64, 64]),
        text("BoostTmp", "看视频加速", 32, [34, 0], [210, 80], "MiddleCenter", "$ink", True),
        text("AdLastTimeText", "", 38, [34, 0], [210, 80], "MiddleCenter", "$ink", True),
    ], active=False)
    header = card("Header", [0, -header_top], [1040, header_h], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        image("TotalIcon", "MoneyBag", [-462, 0], [80, 80]),
        text("Production_moneyTotalSpeedMax", "", 36, [-150, 0], [540, 80], "MiddleLeft", "$ink", True),
        boost_btn,
    ])
    guide = node("GuideObject", rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                   anchoredPosition=[0, GUIDE_BOTTOM], sizeDelta=[980, 300]))
    lines = ["ProductScroll/Viewport/Content/ProductLine%d" % l for l in range(1, 7)]
    make, unlock, factories = [], [], []
    for i in range(12):
        l, s = i // 2 + 1, i % 2 + 1
        make.append(ref("%s/Production_%d_%d_Make" % (lines[l - 1], l, s)))
        unlock.append(ref("%s/Production_%d_%d_Unlock" % (lines[l - 1], l, s)))
        factories.append(ref("%s/Production_%d_%d_Make/Production_%d_%d_Factory" % (lines[l - 1], l, s, l, s),
                             "Transform"))
    strip = "ProductScroll/Viewport/Content/MaterialItems"
    fields = {
        "productLines": [ref(p) for p in lines],
        "productionMakePanels": make,
        "productionUnlockPanels": unlock,
        "materialPanels": [ref("%s/Rows/Material_%d" % (strip, n)) for n in range(1, 7)],
        "materialItems": ref(strip, "RectTransform"),
        "materialItemsBaseHeight": MATERIAL_BASE_H,
        "materialSprites": [{"name": "Material%d" % n, "size": [52, 52]} for n in range(1, 7)],
        "productAdBoostBtn": ref("Header/ProductAdBoostBtn"),
        "adLastTimeText": ref("Header/ProductAdBoostBtn/AdLastTimeText", "Text"),
        "boostTmp": ref("Header/ProductAdBoostBtn/BoostTmp", "Text"),
        "factoryImages": factories,
        "guideTaskPrefab": "GuideTaskBox",
        "guideObject": ref("GuideObject", "Transform"),
    }
    write("Pages", "Product_Middle",
          page_root("Product_Middle", [{"type": "Product_Middle", "fields": fields}], [header, scroll, guide]))


# ---------------------------------------------------------------- sales page

def money_popup():
    root = {"name": "MakeMoneyAnimate", "transform": rt(sizeDelta=[320, 80]),
            "components": [{"type": "CanvasGroup", "fields": {"blocksRaycasts": False}}],
            "children": [
                # The coin's rim, under its face: a coin turned edge-on shows
                # its rim instead of vanishing.
                node("GoldEdge", place([-90, 0], [10, 50]),
                     [{"type": "Image", "fields": {"color": "$accentDark", "raycastTarget": False}}]),
                image("GoldImg", "Coin", [-90, 0], [56, 56]),
                text("MakeMoneyTmp", "", 38, [30, 0], [200, 64], "MiddleLeft", "$accentDark", True,
                     overflow="Overflow"),
            ]}
    write("Sales", "MakeMoneyAnimate", root)


def section(name, y, h, children, active=None):
    return card(name, [0, y], [1040, h], anchor=[0.5, 1], pivot=[0.5, 1], children=children, active=active)


def sell_page():
    top = TOP_BAR + 10
    truck_h = 300
    truck = section("TruckPlane", -top, truck_h, [
        text("TruckTitle", "物流运输", 38, [-330, -40], [300, 56], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
        # Beside the title, above the band the truck's load label rides in
        # from the factory to the shop; the corner above the shop is where
        # the money pop-ups rise.
        primary("HelpBtn", "?", [-110, -40], [64, 64], 40, anchor=[0.5, 1]),
        panel_bk("Road", [0, -70], [900, 20], "$lockedSoft"),
        image("FactoryIcon", "Factory", [-420, -20], [120, 120]),
        text("FactoryCaption", "工厂库存", 28, [-420, -100], [200, 40], "MiddleCenter", "$inkSoft"),
        text("ProductStockTmp", "", 30, [-420, -132], [220, 40], "MiddleCenter", "$ink", True),
        image("ShopIcon", "Shop", [420, -20], [120, 120]),
        text("ShopCaption", "门店库存", 28, [420, -100], [200, 40], "MiddleCenter", "$inkSoft"),
        text("SellStockTmp", "", 30, [420, -132], [220, 40], "MiddleCenter", "$ink", True),
        node("CarImage", place([-220, -20], [150, 120]), [
            {"type": "Image", "fields": {"sprite": "Truck", "preserveAspect": True, "raycastTarget": False}},
            {"type": "CarShakeEffect"}], [
            panel_bk("LoadBk", [0, 70], [150, 50], "$accentSoft"),
            text("TransportCarNumText", "0", 30, [0, 70], [150, 50], "MiddleCenter", "$ink", True,
                 overflow="Overflow"),
        ]),
        # Right of the farthest the load label goes (the truck ends its trip
        # 440 units on, the label 75 units either side of it): pop-ups rise
        # out of the shop without ever crossing the label.
        node("MoneyPos", place([440, -20], [10, 10])),
    ])
    y = -(top + truck_h + 16)

    def upgrade_section(name, y, icon, title, level, speed, btn):
        return section(name, y, 170, [
            image(name + "Icon", icon, [-450, -85], [96, 96], anchor=[0.5, 1]),
            text(name + "Title", title, 38, [-255, -50], [260, 56], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
            text(level, "", 30, [-70, -50], [150, 50], "MiddleLeft", "$brandDark", True, anchor=[0.5, 1]),
            text(speed, "", 32, [-100, -115], [560, 50], "MiddleLeft", "$inkSoft", anchor=[0.5, 1]),
            cost_button(btn, "", [340, -85], [300, 104], anchor=[0.5, 1]),
        ])

    plane1 = upgrade_section("SellPlane_1", y, "Truck", "运输升级", "TransportLevelTmp", "SellPlane_1_OrderSpeed",
                             "SellPlane_1_UpgradeBtn")
    y -= 170 + 16
    plane2 = upgrade_section("SellPlane_2", y, "Shop", "销售升级", "SellLevelTmp", "SellPlane_2_SellSpeed",
                             "SellPlane_2_UpgradeBtn")
    y -= 170 + 16
    plane3 = section("SellPlane_3", y, 220, [
        image("StockIcon", "StockCard", [-450, -110], [96, 96], anchor=[0.5, 1]),
        text("StockTitle", "库存上限", 38, [-255, -46], [260, 56], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
        text("SellPlane_3_ProductStockLimit", "", 30, [-100, -100], [560, 46], "MiddleLeft", "$inkSoft",
             anchor=[0.5, 1]),
        text("SellPlane_3_SellStockLimit", "", 30, [-100, -146], [560, 46], "MiddleLeft", "$inkSoft",
             anchor=[0.5, 1]),
        text("CurrentStockNum", "", 30, [-100, -192], [560, 46], "MiddleLeft", "$brandDark", True,
             anchor=[0.5, 1]),
        primary("SellPlane_3_UpgradeBtn", "扩充库存", [340, -110], [300, 104], 40, anchor=[0.5, 1]),
    ])
    y -= 220 + 16
    # As tall as what it shows (the result lines and the two buttons end
    # 460 under its top), never past the tab bar.
    promo_h = min(1920 - TAB_BAR - 16 + y, 500)
    unlock = node("SalesUnlock", stretch(), None, [
        text("ResultTmp1", "", 44, [-200, -140], [560, 56], "MiddleLeft", "$badge", True, anchor=[0.5, 1]),
        text("ResultTmp2", "", 32, [-200, -210], [560, 46], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        text("ResultTmp3", "", 32, [-200, -266], [560, 46], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        primary("SalesPlane_1_ChangePlane", "调整方案", [-300, -400], [330, 110], 38, anchor=[0.5, 1]),
        node("SalesPlane_1_OpenPlane", place([300, -375], [330, 170], anchor=[0.5, 1]), [
            {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                         "type": "Sliced", "color": "$accent"}},
            {"type": "Button"}], [
            node("OpenSaleState", stretch(), None, [
                text("OpenPlaneTmp1", "", 40, [0, 34], [300, 56], "MiddleCenter", "$ink", True),
                image("DiamondIcon", "Diamond", [-40, -34], [54, 54]),
                text("OpenPlaneTmp2", "", 38, [56, -34], [120, 56], "MiddleLeft", "$ink", True),
            ]),
            node("DurationState", stretch(), None, [
                image("SaleIcon", "Hourglass", [0, 34], [60, 60]),
                text("DurationTmp", "", 36, [0, -34], [310, 56], "MiddleCenter", "$ink", True),
            ], active=False),
            node("IntervalState", stretch(), None, [
                text("IntervalTmp1", "", 36, [0, 34], [300, 56], "MiddleCenter", "$ink", True),
                text("IntervalTmp2", "", 36, [0, -34], [300, 56], "MiddleCenter", "$ink", True),
            ], active=False),
        ]),
    ])
    # Below the section's title (which ends 80 under the top), not over it.
    lock = node("SalesLock", stretch(), None, [
        panel_bk("LockBk", [0, -40], [1000, promo_h - 130], "$lockedSoft"),
        image("LockIcon", "Locked", [0, 0], [130, 130]),
        text("SalesLockTmp", "", 34, [0, -120], [900, 100], "MiddleCenter", "$inkSoft"),
    ], active=False)
    plane4 = section("SalesPlane4", y, promo_h, [
        image("PromoIcon", "Gift", [-460, -50], [72, 72], anchor=[0.5, 1]),
        text("PromoTitle", "促销活动", 40, [-300, -50], [260, 60], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
        node("PromoBody", rt(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 0], offsetMax=[0, 0]), None,
             [unlock, lock]),
    ])
    guide = node("GuideObject", rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                   anchoredPosition=[0, GUIDE_BOTTOM], sizeDelta=[980, 300]))
    body = "SalesPlane4/PromoBody"
    open_plane = body + "/SalesUnlock/SalesPlane_1_OpenPlane"
    fields = {
        **refs(open_plane + "/", ["OpenSaleState", "DurationState", "IntervalState"]),
        **refs(open_plane + "/", ["OpenSaleState/OpenPlaneTmp1", "OpenSaleState/OpenPlaneTmp2",
                                  "DurationState/DurationTmp", "IntervalState/IntervalTmp1",
                                  "IntervalState/IntervalTmp2"], "Text"),
        **refs(body + "/SalesUnlock/", ["ResultTmp1", "ResultTmp2", "ResultTmp3"], "Text"),
        "carImage": ref("TruckPlane/CarImage", "Image"),
        **refs("TruckPlane/", ["CarImage/TransportCarNumText", "ProductStockTmp", "SellStockTmp"], "Text"),
        **refs(body + "/", ["SalesUnlock", "SalesLock"]),
        "salesLockTmp": ref(body + "/SalesLock/SalesLockTmp", "Text"),
        "makeMoneyAnimatePrefab": "MakeMoneyAnimate",
        "moneyPos": ref("TruckPlane/MoneyPos", "Transform"),
        "guideTaskPrefab": "GuideTaskBox",
        "guideObject": ref("GuideObject", "Transform"),
        "salesPlane4": ref("SalesPlane4"),
    }
    write("Pages", "Sell_Middle", page_root("Sell_Middle", [{"type": "Sell_Middle", "fields": fields}],
                                            [truck, plane1, plane2, plane3, plane4, guide]))


# ---------------------------------------------------------------- dialogs

def dialog(name, folder, title, size, content, fields, remove_close=False, extra_frame=None):
    frame = {"name": "Frame", "transform": {"fields": {"sizeDelta": size}},
             "children": [{"name": "Title", "components": [{"type": "Text", "fields": {"text": title}}]},
                          {"name": "Content", "children": content}] + (extra_frame or [])}
    if remove_close:
        frame["remove"] = ["CloseBtn"]
    root = {"name": name, "use": "DialogFrame", "components": [{"type": name, "fields": fields}],
            "children": [frame]}
    write(folder, name, root)


def gear_dialog():
    buttons = []
    for i in range(16):
        col, row = i % 4, i // 4
        x, y = -330 + col * 220, 330 - row * 170
        buttons.append(node("GearBtn%d" % (i + 1), place([x, y], [200, 150]), [
            {"type": "Image", "fields": {"color": "$white@01"}}, {"type": "Button", "fields": {"transition": "None"}}], [
            panel_bk("UnChoose", [0, 0], [200, 150], "$cream"),
            panel_bk("Choose", [0, 0], [200, 150], "$brandSoft", active=False, children=[
                image("Check", "Check", [70, 48], [40, 40])]),
            text("GearLevel", "档位%d" % (i + 1), 28, [0, 38], [190, 40], "MiddleCenter", "$inkSoft"),
            text("GearText", "", 40, [0, -22], [190, 60], "MiddleCenter", "$ink", True),
        ]))
    content = [text("Hint", "选择每次购买原料的数量，对所有原料和自动购买生效", 30, [0, 460], [860, 80],
                    "MiddleCenter", "$inkSoft")] + buttons + [
        primary("ConfirmBtn", "确认", [0, -480], [400, 110], 44)]
    c = "Frame/Content/"
    fields = {"closeBtn": ref("Frame/CloseBtn", "Button"), "confirmBtn": ref(c + "ConfirmBtn", "Button"),
              "gearButtons": [ref(c + "GearBtn%d" % (i + 1), "Button") for i in range(16)],
              "gearTexts": [ref(c + "GearBtn%d/GearText" % (i + 1), "Text") for i in range(16)],
              "gearUnChooseImages": [ref(c + "GearBtn%d/UnChoose" % (i + 1)) for i in range(16)],
              "gearChooseImages": [ref(c + "GearBtn%d/Choose" % (i + 1)) for i in range(16)]}
    dialog("MaterialGearChoosePanel", "Production", "采购档位", [960, 1300], content, fields)


def ad_boost_dialog():
    content = [
        image("BoostPicture", "Factory", [0, 180], [200, 200]),
        text("ProductAdDescribe", "", 38, [0, 20], [820, 60], "MiddleCenter", "$ink", True),
        text("ProductAdLastTime", "", 34, [0, -50], [820, 60], "MiddleCenter", "$inkSoft"),
        node("ConfirmBtn", place([0, -190], [460, 120]), None, [
            label_child("免费加速", 44, rect={"offsetMin": [80, 0]}),
            image("AdIconImg", "Video", [-150, 0], [70, 70]),
            image("AdCardIconImg", "AdCard", [-150, 0], [70, 70], active=False),
        ], use="PrimaryButton"),
    ]
    c = "Frame/Content/"
    fields = {"productAdDescribe": ref(c + "ProductAdDescribe", "Text"),
              "productAdLastTime": ref(c + "ProductAdLastTime", "Text"),
              "adCardIconImg": ref(c + "ConfirmBtn/AdCardIconImg"), "adIconImg": ref(c + "ConfirmBtn/AdIconImg"),
              "confirmBtn": ref(c + "ConfirmBtn", "Button"), "closeBtn": ref("Frame/CloseBtn", "Button")}
    dialog("ProductAdBoost", "Production", "生产加速", [900, 760], content, fields)


def stock_dialog():
    def block(name, y, title, now, after, price, btn):
        return panel_bk(name, [0, y], [840, 300], "$cream", children=[
            text(name + "Title", title, 38, [-250, 100], [300, 56], "MiddleLeft", "$ink", True),
            text("NowCaption", "当前上限", 28, [-250, 40], [240, 40], "MiddleCenter", "$inkSoft"),
            text(now, "", 40, [-250, -10], [240, 56], "MiddleCenter", "$ink", True),
            text("Arrow", "→", 48, [-70, -10], [80, 56], "MiddleCenter", "$brand", True),
            text("AfterCaption", "升级后", 28, [110, 40], [240, 40], "MiddleCenter", "$inkSoft"),
            text(after, "", 40, [110, -10], [240, 56], "MiddleCenter", "$brandDark", True),
            image("PriceIcon", "StockCard", [-280, -100], [56, 56]),
            text("PriceCaption", "消耗", 30, [-190, -100], [100, 50], "MiddleLeft", "$inkSoft"),
            text(price, "", 36, [-60, -100], [160, 50], "MiddleLeft", "$ink", True),
            primary(btn, "升级", [270, -90], [240, 100], 40),
        ])
    content = [
        image("CardIcon", "StockCard", [-220, 350], [80, 80]),
        text("StockCardNumTmp", "", 40, [40, 350], [400, 60], "MiddleLeft", "$ink", True),
        block("ProductBlock", 160, "生产库存", "ProductStockNum1", "ProductStockNum2", "ProductStockNum",
              "StockUpgradeConfirmBtn1"),
        block("SellBlock", -170, "销售库存", "SellStockNum1", "SellStockNum2", "SellStockNum",
              "StockUpgradeConfirmBtn2"),
        text("Note", "升级对所有产线生效", 28, [0, -370], [800, 50], "MiddleCenter", "$inkSoft"),
    ]
    c = "Frame/Content/"
    fields = {"stockCardNumTmp": ref(c + "StockCardNumTmp", "Text"),
              **refs(c + "ProductBlock/", ["ProductStockNum1", "ProductStockNum2", "ProductStockNum"], "Text"),
              "stockUpgradeConfirmBtn1": ref(c + "ProductBlock/StockUpgradeConfirmBtn1", "Button"),
              **refs(c + "SellBlock/", ["SellStockNum1", "SellStockNum2", "SellStockNum"], "Text"),
              "stockUpgradeConfirmBtn2": ref(c + "SellBlock/StockUpgradeConfirmBtn2", "Button"),
              "closeBtn": ref("Frame/CloseBtn", "Button")}
    dialog("StockUpgradePanel", "Sales", "库存升级", [960, 1040], content, fields)


def round_button(name, label, pos):
    return primary(name, label, pos, [110, 110], 60)


def sale_setting_dialog():
    content = [
        text("DiscountDescribe", "", 36, [-300, 300], [260, 60], "MiddleLeft", "$ink", True),
        round_button("DiscountReduceBtn", "−", [-40, 300]),
        text("DiscountNum", "", 44, [130, 300], [200, 70], "MiddleCenter", "$badge", True),
        round_button("DiscountAddBtn", "+", [300, 300]),
        text("DiamondPutIn", "", 36, [-300, 140], [260, 60], "MiddleLeft", "$ink", True),
        round_button("DiamondReduceBtn", "−", [-40, 140]),
        image("DiamondIcon", "Diamond", [80, 140], [56, 56]),
        text("DiamondPutInNum", "", 44, [160, 140], [110, 70], "MiddleLeft", "$ink", True),
        round_button("DiamondAddBtn", "+", [300, 140]),
        panel_bk("PreviewBk", [0, -60], [840, 200], "$cream", children=[
            text("SaleEffect", "", 32, [0, 40], [800, 56], "MiddleCenter", "$brandDark", True),
            text("SaleLastTime", "", 32, [0, -40], [800, 56], "MiddleCenter", "$ink"),
        ]),
        text("Note", "折扣越低，运输和销售越快；投入越多钻石，促销越久", 28, [0, -210], [840, 50], "MiddleCenter",
             "$inkSoft"),
        primary("ConfirmBtn", "确认方案", [0, -330], [400, 110], 44),
    ]
    dialog("SaleSetting", "Sales", "促销方案", [960, 960], content, {})


def help_dialog():
    lines = [
        "· 工厂生产的服装由货车运往门店，门店每秒卖出库存换取金币。",
        "· 运输升级让货车每趟运得更多，销售升级让门店卖得更快。",
        "· 库存卡可以扩充工厂和门店的库存上限。",
        "· 促销花费钻石让所有门店打折热卖：折扣越低，运输和销售越快；结束后需冷却才能再次促销。",
    ]
    content = [text("HelpText%d" % (i + 1), s, 34, [0, 330 - i * 170], [840, 150], "UpperLeft", "$ink")
               for i, s in enumerate(lines)] + [primary("HelpConfirmBtn", "知道了", [0, -400], [400, 110], 44)]
    close = {"name": "HelpCloseBtn", "transform": {"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-70, -65], "sizeDelta": [96, 96]}},
        "components": [{"type": "Image", "fields": {"sprite": "Circle", "color": "$white"}}, {"type": "Button"}],
        "children": [image("Icon", "Close", [0, 0], [60, 60])]}
    fields = {"confirmBtn": ref("Frame/Content/HelpConfirmBtn", "Button"),
              "closeBtn": ref("Frame/HelpCloseBtn", "Button")}
    dialog("HelpSellPanel", "Sales", "销售说明", [960, 1100], content, fields, remove_close=True,
           extra_frame=[close])


if __name__ == "__main__":
    guide_box()
    product_page()
    money_popup()
    sell_page()
    gear_dialog()
    ad_boost_dialog()
    stock_dialog()
    sale_setting_dialog()
    help_dialog()
