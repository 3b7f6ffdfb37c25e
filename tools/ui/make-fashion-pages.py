#!/usr/bin/env python3
"""Writes the panel templates of the fashion page and its popups
(assets/ui/Pages/Fashion_Middle.json and assets/ui/Fashion): the design
carousel of the twelve garments, the catalogue with its seven style tabs,
the garment models and catalogue cards (one per garment, a picture per
design stage), the design result popup with its banners, the design ad
boost and the enlarged card.

It builds on the helpers and shared pieces of make-economy-pages.py and
the palette; the garment names come from the shipped design table. Run it
again after changing the layout here:

    python3 tools/ui/make-fashion-pages.py
"""
import importlib.util
import json
import os

HERE = os.path.dirname(__file__)
_found = importlib.util.spec_from_file_location("economy", os.path.join(HERE, "make-economy-pages.py"))
eco = importlib.util.module_from_spec(_found)
_found.loader.exec_module(eco)

rt, node, place, stretch, text, image, panel_bk, card, primary, slider_plain, ref, write = (
    eco.rt, eco.node, eco.place, eco.stretch, eco.text, eco.image, eco.panel_bk, eco.card, eco.primary, eco.slider,
    eco.ref, eco.write)

GARMENTS = 12
# Pictures per garment: the sketch and one per design of the shipped table;
# later stages show the last picture.
STAGE_PICTURES = 4
TOP = eco.TOP_BAR + 16
TAB_H = 104
SUB_TOP = TOP + TAB_H + 16          # where the two sub-pages begin
ITEM_W = 1080                       # one garment per screen width
CAROUSEL_H = 600

with open(os.path.join(eco.ROOT, "assets", "Json", "tbfashiondesign.json"), encoding="utf-8") as f:
    _rows = json.load(f)
CLOTH_TYPE = {}
for _r in _rows:
    CLOTH_TYPE.setdefault(_r["FashionId"], _r["clothType"])


def rich(name, s, size, pos, wh, align="MiddleCenter", color="$ink", bold=False, anchor=None):
    n = text(name, s, size, pos, wh, align, color, bold, anchor=anchor)
    n["components"][0]["fields"]["richText"] = True
    return n


def picture(n, k):
    return "DesignCloth%d_%d" % (n, min(k, STAGE_PICTURES))


def stage_images(n, first, last, size):
    return [node("ClothImage%d" % k, place([0, 0], size), [
        {"type": "Image", "fields": {"sprite": picture(n, k), "preserveAspect": True, "raycastTarget": False}}],
        active=(k == first)) for k in range(first, last + 1)]


# ---------------------------------------------------------------- garment models and cards

def cloth_models():
    for n in range(1, GARMENTS + 1):
        write("Fashion", "DesignCloth%d" % n,
              {"name": "DesignCloth%d" % n, "transform": rt(sizeDelta=[420, 420]),
               "children": stage_images(n, 0, 9, [420, 420])})


CARD_W, CARD_H = 800, 1100


def book_cards():
    for n in range(1, GARMENTS + 1):
        kids = [
            panel_bk("CardBk", [0, 0], [CARD_W, CARD_H], "$card", raycast=False),
            text("TypeTmp", CLOTH_TYPE.get(n, ""), 76, [0, 470], [700, 116], "MiddleCenter", "$brandDark", True),
            panel_bk("PictureBk", [0, 50], [700, 660], "$accentSoft"),
        ] + [dict(c, transform=place([0, 50], [600, 600])) for c in stage_images(n, 1, 10, [600, 600])] + [
            panel_bk("PriceBk", [0, -415], [700, 170], "$brandDark"),
            text("PriceTmp", "", 72, [0, -415], [680, 150], "MiddleCenter", "$white", True),
        ]
        root = {"name": "FashionBookCard%d" % n,
                "transform": rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[CARD_W, CARD_H]),
                "components": [{"type": "Image", "fields": {"color": "$white@01"}}, {"type": "Button"}],
                "children": kids}
        write("Fashion", "FashionBookCard%d" % n, root)


# ---------------------------------------------------------------- the design sub-page

def carousel_item(n):
    kids = [
        card("ItemCard", [0, 0], [860, 560], children=[
            panel_bk("Stage", [0, -40], [760, 400], "$cream"),
            image("ClothIcon%d" % n, "ClothImage%d" % n, [-340, 220], [80, 80]),
            text("Design%dTitleTmp" % n, "", 44, [0, 222], [520, 70], "MiddleCenter", "$ink", True),
            panel_bk("CountBk", [330, 222], [140, 64], "$brandSoft"),
            text("Design%dNumTmp" % n, "", 36, [330, 222], [140, 60], "MiddleCenter", "$brandDark", True),
            node("DesignAnchor%d" % n, place([0, -40], [420, 420])),
            node("DesignLock%d" % n, place([0, -40], [760, 400]), [
                {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                             "type": "Sliced", "color": "$lockedSoft", "raycastTarget": False}}], [
                image("LockIcon", "Locked", [0, 50], [150, 150]),
                text("LockText", "生产线未解锁", 38, [0, -90], [600, 60], "MiddleCenter", "$inkSoft", True),
            ], active=False),
        ]),
    ]
    return node("DesignItem%d" % n, rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0.5, 0.5],
                                      anchoredPosition=[ITEM_W * (n - 0.5), 0], sizeDelta=[ITEM_W, CAROUSEL_H]),
                None, kids)


def diamond_slider():
    track = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                         "type": "Sliced", "color": "$lockedSoft"}}
    fill = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                        "type": "Sliced", "color": "$brand", "raycastTarget": False}}
    knob = {"type": "Image", "fields": {"sprite": "Circle", "color": "$white"}}
    return node("DesignDiamondSlider", place([120, -60], [640, 40]), [
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 200, "wholeNumbers": True, "value": 0}}], [
        node("Background", stretch(), [track]),
        node("Fill Area", stretch(0, 0, 20, 0), None, [
            node("Fill", rt(anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[20, 0]), [fill])]),
        node("Handle Slide Area", stretch(20, 0, 20, 0), None, [
            node("Handle", rt(anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[64, 24]), [knob], [
                image("Gem", "Diamond", [0, 0], [40, 40])])]),
    ])


def design_subpage():
    top = 0
    viewport = node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}}, {"type": "RectMask2D"}], [
        node("Content", rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[0, 0],
                           sizeDelta=[ITEM_W * GARMENTS, 0]), None, [carousel_item(n) for n in range(1, GARMENTS + 1)])])
    scroll = node("DesignChoose", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -top],
                                     sizeDelta=[0, CAROUSEL_H]),
                  [{"type": "ScrollRect", "fields": {"content": ref("DesignChoose/Viewport/Content", "RectTransform"),
                                                      "viewport": ref("DesignChoose/Viewport", "RectTransform"),
                                                      # moved by the page only (swipes, arrows),
                                                      # so a drag never leaves it between two garments
                                                      "horizontal": False, "vertical": False,
                                                      "movementType": "Clamped", "inertia": False}}], [viewport])
    touch = node("TouchArea", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -top],
                                 sizeDelta=[0, CAROUSEL_H]))
    arrows = [
        primary("DesignLeftChoose", "‹", [70, -(top + CAROUSEL_H / 2)], [100, 150], 80, anchor=[0, 1]),
        primary("DesignRightChoose", "›", [-70, -(top + CAROUSEL_H / 2)], [100, 150], 80, anchor=[1, 1]),
    ]
    dots_y = top + CAROUSEL_H + 26
    dots = node("Dots", place([0, -dots_y], [12 * 44, 40], anchor=[0.5, 1]), None, [
        node("Dot%d" % n, place([-(11 * 44) / 2 + (n - 1) * 44, 0], [20, 20]),
             [{"type": "Image", "fields": {"sprite": "Circle", "color": "$brand", "raycastTarget": False}}])
        for n in range(1, GARMENTS + 1)])
    info_y = dots_y + 40
    info = card("DesignInfo", [0, -info_y], [1040, 170], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        panel_bk("PriceBand", [0, 0], [1000, 140], "$brandDark"),
        text("NowCaption", "当前售价", 30, [-330, 34], [300, 44], "MiddleCenter", "$brandSoft"),
        image("NowCoin", "Coin", [-440, -26], [54, 54]),
        # Each amount stands clear of its coin.
        rich("DesignPrice1Num", "", 42, [-280, -26], [240, 60], "MiddleLeft", "$white"),
        text("Arrow", "→", 60, [0, -4], [100, 80], "MiddleCenter", "$accent", True),
        text("AfterCaption", "设计成功后", 30, [330, 34], [300, 44], "MiddleCenter", "$brandSoft"),
        image("AfterCoin", "Coin", [220, -26], [54, 54]),
        rich("DesignPrice2Num", "", 42, [380, -26], [240, 60], "MiddleLeft", "$white"),
    ])
    plane_y = info_y + 190
    plane_h = 1920 - SUB_TOP - eco.TAB_BAR - plane_y - 10
    # The start (and claim) button stands centred; the boost offer, shown only
    # while a design runs, takes the room to its right.
    boost = node("DesignAdBoostBtn", place([375, 80], [270, 130], anchor=[0.5, 0]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$accent"}},
        {"type": "Button"}], [
        image("Icon", "Video", [-85, 0], [70, 70]),
        text("BoostTmp", "看视频\n加速", 34, [40, 0], [170, 110], "MiddleCenter", "$ink", True),
    ], active=False)
    plane = card("DesignPlane", [0, -plane_y], [1040, plane_h], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        image("StaffIcon", "StaffDesign", [-440, -70], [80, 80], anchor=[0.5, 1]),
        rich("DesignPeopleDescribe", "", 38, [-140, -70], [480, 60], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        primary("DesignPeoplechange", "调整人员", [350, -70], [260, 90], 36, anchor=[0.5, 1]),
        node("StakeRow", place([0, -190], [1000, 140], anchor=[0.5, 1]), None, [
            image("DiamondIcon", "Diamond", [-440, 20], [70, 70]),
            text("StakeCaption", "投入钻石", 34, [-300, 20], [180, 50], "MiddleLeft", "$inkSoft"),
            rich("DesignDiamondDescribe", "", 40, [-150, 20], [140, 56], "MiddleLeft", "$ink", True),
            text("StakeHint", "钻石越多，用时越短、成功率越高", 28, [230, 20], [520, 44], "MiddleRight", "$inkSoft"),
            diamond_slider(),
        ]),
        panel_bk("ResultBand", [0, -340], [1000, 100], "$brandDark", anchor=[0.5, 1]),
        rich("DesignTimeResult", "", 36, [-250, -340], [480, 60], "MiddleCenter", "$white", anchor=[0.5, 1]),
        rich("DesignChanceResult", "", 36, [250, -340], [480, 60], "MiddleCenter", "$white", anchor=[0.5, 1]),
        primary("BeginDesignBtn", "开始设计", [0, 80], [440, 130], 42, anchor=[0.5, 0]),
        # Dark on the accent colour: white would not read on it.
        node("FinishDesignBtn", place([0, 80], [440, 130], anchor=[0.5, 0]),
             [{"type": "Image", "fields": {"color": "$accent"}}],
             [eco.label_child("领取设计结果", 44, color="$ink")], use="PrimaryButton", active=False),
        boost,
    ])
    condition = card("DesigningConditionGroup", [0, -info_y], [1040, 420], anchor=[0.5, 1], pivot=[0.5, 1],
                     active=False, children=[
                         image("ConditionIcon", "Locked", [0, 80], [140, 140]),
                         text("DesigningCondition", "", 44, [0, -90], [900, 80], "MiddleCenter", "$inkSoft", True),
                     ])
    items = "DesignChoose/Viewport/Content/DesignItem%d/ItemCard/"
    fields = {
        "designObjects": [ref((items % n) + "DesignAnchor%d" % n, "Transform") for n in range(1, 13)],
        "designImgsUnlock": [ref((items % n) + "DesignLock%d" % n) for n in range(1, 13)],
        "fashionClothPrefabs": ["DesignCloth%d" % n for n in range(1, 13)],
        "clothIcons": [ref((items % n) + "ClothIcon%d" % n) for n in range(1, 13)],
        "designPlane": ref("DesignPlane"),
        "designingCondition": ref("DesigningConditionGroup"),
        "designInfo": ref("DesignInfo"),
        "circleImages": [ref("Dots/Dot%d" % n, "Image") for n in range(1, 13)],
        "selectedCircleSprite": {"name": "Circle", "size": [34, 34]},
        "unselectedCircleSprite": {"name": "Circle", "size": [20, 20]},
        "designDiamondSlider": ref("DesignPlane/StakeRow/DesignDiamondSlider", "Slider"),
        "TouchRect": ref("TouchArea", "RectTransform"),
        "beginDesignBtn": ref("DesignPlane/BeginDesignBtn", "Button"),
        "finishDesignBtn": ref("DesignPlane/FinishDesignBtn", "Button"),
        "swipeThreshold": 50,
    }
    return node("FashionDesign", stretch(0, eco.TAB_BAR, 0, SUB_TOP), [{"type": "FashionDesign", "fields": fields}],
                [scroll, touch] + arrows + [dots, info, plane, condition])


# ---------------------------------------------------------------- the catalogue sub-page

TAB_CAPTIONS = ["全部"] + ["%s\n%s" % (CLOTH_TYPE[2 * k - 3], CLOTH_TYPE[2 * k - 2]) for k in range(2, 8)]


def style_tab(i):
    on = i == 1
    return node("StyleLaber%d" % i, place([-3 * 148 + (i - 1) * 148, 0], [140, 120]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$cream"}},
        {"type": "Toggle", "fields": {"isOn": on, "group": {"$ref": "StyleTabs", "$component": "ToggleGroup"},
                                      "graphic": {"$ref": "StyleTabs/StyleLaber%d/Checkmark" % i,
                                                  "$component": "Image"}}}], [
        node("Checkmark", stretch(), [{"type": "Image", "fields": {
            "sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced", "color": "$brand",
            "raycastTarget": False}}]),
        text("Caption", TAB_CAPTIONS[i - 1], 28, [0, 0], [136, 110], "MiddleCenter", "$ink", True),
    ])


def book_subpage():
    tabs = node("StyleTabs", place([0, -70], [1040, 130], anchor=[0.5, 1]),
                [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], [style_tab(i) for i in range(1, 8)])
    content = node("Content", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                                 sizeDelta=[0, 400]), [
        # Cards are drawn at 0.35 of their size from their top left corner:
        # cells of the full size overlap so that the drawn cards sit in a grid.
        {"type": "GridLayoutGroup", "fields": {"cellSize": [CARD_W, CARD_H], "spacing": [-500, -680],
                                               "constraint": "FixedColumnCount", "constraintCount": 3,
                                               "padding": [100, 0, 24, -640], "childAlignment": "UpperLeft"}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])
    scroll = node("FashionStyleScroll", stretch(0, 0, 0, 150), [
        {"type": "ScrollRect", "fields": {"content": ref("FashionStyleScroll/Viewport/Content", "RectTransform"),
                                          "viewport": ref("FashionStyleScroll/Viewport", "RectTransform"),
                                          "horizontal": False, "vertical": True, "movementType": "Clamped",
                                          "inertia": False}}], [
        node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}}, {"type": "RectMask2D"}],
             [content])])
    # Shown only while the tab has no card, where the first card would come.
    empty_hint = text("BookHint", "设计成功的时装会收录在这里", 30, [0, -260], [900, 50], "MiddleCenter", "$inkSoft",
                      anchor=[0.5, 1])
    fields = {"fashionClothPrefabs": ["FashionBookCard%d" % n for n in range(1, 13)],
              "waveAnimation": ref("", "UIWaveAnimation")}
    return node("FashionBook", stretch(0, eco.TAB_BAR, 0, SUB_TOP),
                [{"type": "UIWaveAnimation", "fields": {"itemDelay": 0.05, "animationDuration": 0.3}},
                 {"type": "FashionBook", "fields": fields}], [tabs, scroll, empty_hint], active=False)


def below(prefix, n):
    """Makes the references of a sub-page's subtree start from the page's root."""
    if isinstance(n, dict):
        if "$ref" in n:
            n["$ref"] = prefix + n["$ref"] if n["$ref"] else prefix.rstrip("/")
        for v in n.values():
            below(prefix, v)
    elif isinstance(n, list):
        for v in n:
            below(prefix, v)
    return n


def page_tab(name, label, icon, x, on):
    return node(name, place([x, 0], [510, TAB_H]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$card"}},
        {"type": "Toggle", "fields": {"isOn": on, "group": {"$ref": "PageTabs", "$component": "ToggleGroup"},
                                      "graphic": {"$ref": "PageTabs/%s/Checkmark" % name, "$component": "Image"}}}], [
        node("Checkmark", stretch(), [{"type": "Image", "fields": {
            "sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced", "color": "$brandSoft",
            "raycastTarget": False}}]),
        image("Icon", icon, [-150, 0], [70, 70]),
        text("Caption", label, 40, [30, 0], [300, 70], "MiddleCenter", "$brandDark", True),
    ])


def fashion_page():
    tabs = node("PageTabs", place([0, -(TOP + TAB_H / 2)], [1040, TAB_H], anchor=[0.5, 1]),
                [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], [
                    page_tab("DesignLable", "时装设计", "TabFashion", -265, True),
                    page_tab("BookLable", "时装图鉴", "Star", 265, False)])
    fields = {"fashionDesignUI": ref("FashionDesign"), "fashionBookUI": ref("FashionBook")}
    write("Pages", "Fashion_Middle", eco.page_root("Fashion_Middle", [{"type": "Fashion_Middle", "fields": fields}],
                                                  [tabs, below("FashionDesign/", design_subpage()), below("FashionBook/", book_subpage())]))


# ---------------------------------------------------------------- popups

def banner(name, caption, color):
    # Five times the caption, each with its star, so that two strips side by side tile.
    strip = "".join([caption + " ★ "] * 5)
    root = {"name": name, "transform": rt(sizeDelta=[1080, 96]),
            "components": [{"type": "Image", "fields": {"color": color, "raycastTarget": False}}],
            "children": [text("Strip", strip, 36, [0, 0], [1080, 90], "MiddleCenter", "$white", True)]}
    write("Fashion", name, root)
    return name


def banner_slot(container, banner_name, y):
    return node(container, place([0, y], [1080, 110]), [{"type": "RectMask2D"}],
                [{"name": banner_name, "use": banner_name, "transform": {"fields": {"anchoredPosition": [0, 0]}}}])


def title(name, caption, color, y):
    return node(name, place([0, y], [820, 150]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": color, "raycastTarget": False}}], [
        text("Caption", caption, 72, [0, 0], [780, 130], "MiddleCenter", "$white", True)])


def result_popup():
    banner("DesignSuccessBanner1", "设计成功", "$brand")
    banner("DesignSuccessBanner2", "新款上市", "$accentDark")
    banner("DesignFailedBanner1", "再接再厉", "$inkSoft")
    banner("DesignFailedBanner2", "下次更好", "$ink")
    success = node("SuccessResult", stretch(), None, [
        banner_slot("SuccessBanner1Container", "DesignSuccessBanner1", 560),
        banner_slot("SuccessBanner2Container", "DesignSuccessBanner2", -450),
        title("DesignSuccessTile", "设计成功！", "$accent", 420),
        node("SuccessClothParent", place([0, 20], [420, 420])),
        panel_bk("PriceBk", [0, -290], [640, 110], "$brandDark"),
        text("PriceTmp", "", 52, [0, -290], [620, 90], "MiddleCenter", "$white", True),
    ])
    fail = node("FailResult", stretch(), None, [
        banner_slot("FailedBanner1Container", "DesignFailedBanner1", 560),
        banner_slot("FailedBanner2Container", "DesignFailedBanner2", -450),
        title("DesignFailedTile", "设计失败", "$inkSoft", 420),
        image("FailImg1", "FashionFail1", [0, 40], [440, 440]),
        image("FailImg2", "FashionFail2", [0, 40], [440, 440], active=False),
        image("FailImg3", "FashionFail3", [0, 40], [440, 440], active=False),
        panel_bk("TipBk", [0, -290], [760, 110], "$cream"),
        text("FailTipDescribe", "", 44, [0, -290], [740, 90], "MiddleCenter", "$brandDark", True),
    ], active=False)
    shade = node("Shade", stretch(), [{"type": "Image", "fields": {"color": "$overlay", "raycastTarget": True}}])
    frame = card("Frame", [0, 0], [1000, 1500], children=[
        panel_bk("Glow", [0, 20], [940, 1000], "$accentSoft")])
    close = primary("CloseBtn", "确定", [0, -630], [420, 120], 46)
    s, f = "SuccessResult/", "FailResult/"
    fields = {
        "successResult": ref("SuccessResult"), "failResult": ref("FailResult"),
        "successClothParent": ref(s + "SuccessClothParent", "Transform"),
        "closeBtn": ref("CloseBtn", "Button"),
        "fashionClothPrefabs": ["DesignCloth%d" % n for n in range(1, 13)],
        "priceTmp": ref(s + "PriceTmp", "Text"),
        "failImgs": [ref(f + "FailImg%d" % i) for i in (1, 2, 3)],
        "FailTipDescribe": ref(f + "FailTipDescribe", "Text"),
        "designSuccessTile": ref(s + "DesignSuccessTile"),
        "designSuccessBanner1": ref(s + "SuccessBanner1Container/DesignSuccessBanner1"),
        "designSuccessBanner2": ref(s + "SuccessBanner2Container/DesignSuccessBanner2"),
        "designFailedTile": ref(f + "DesignFailedTile"),
        "designFailedBanner1": ref(f + "FailedBanner1Container/DesignFailedBanner1"),
        "designFailedBanner2": ref(f + "FailedBanner2Container/DesignFailedBanner2"),
        "successBanner1Container": ref(s + "SuccessBanner1Container"),
        "successBanner2Container": ref(s + "SuccessBanner2Container"),
        "failedBanner1Container": ref(f + "FailedBanner1Container"),
        "failedBanner2Container": ref(f + "FailedBanner2Container"),
    }
    root = {"name": "FashionResult", "transform": rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            "components": [{"type": "FashionResult", "fields": fields}],
            "children": [shade, frame, success, fail, close]}
    write("Fashion", "FashionResult", root)


def ad_boost_dialog():
    content = [
        image("BoostPicture", "Hourglass", [0, 190], [180, 180]),
        text("RemainTime", "", 38, [0, 40], [820, 60], "MiddleCenter", "$ink", True),
        text("AdSpeedUp", "", 36, [0, -30], [820, 60], "MiddleCenter", "$brandDark", True),
        node("DesignAdConfirmBtn", place([0, -180], [460, 120]), None, [
            eco.label_child("免费加速", 44, rect={"offsetMin": [80, 0]}),
            image("AdIcon", "Video", [-150, 0], [70, 70]),
            image("AdCardIcon", "AdCard", [-150, 0], [70, 70], active=False),
        ], use="PrimaryButton"),
    ]
    eco.dialog("DesignAdBoost", "Fashion", "设计加速", [900, 760], content, {})


def zoom_plane():
    root = {"name": "ZoomBookPlane", "transform": rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            "components": [{"type": "ZoomBookPlane", "fields": {"backgroundButton": ref("Background", "Button"),
                                                                "cardParent": ref("CardParent", "Transform")}}],
            "children": [
                node("Background", stretch(), [{"type": "Image", "fields": {"color": "$overlay"}},
                                               {"type": "Button", "fields": {"transition": "None"}}], [
                    # Just under the card: lower down it would fall on the
                    # catalogue's own note showing through the shade.
                    dict(text("Hint", "点击空白处关闭", 34, [0, 40 - CARD_H // 2 - 60], [800, 60], "MiddleCenter",
                              "$white"), components=[dict(eco.text_comp("点击空白处关闭", 34, color="$white"),
                                                                    fields=dict(eco.text_comp("点击空白处关闭", 34, color="$white")["fields"], raycastTarget=True))])]),
                node("CardParent", place([0, 40], [CARD_W, CARD_H])),
            ]}
    write("Fashion", "ZoomBookPlane", root)


if __name__ == "__main__":
    cloth_models()
    book_cards()
    fashion_page()
    result_popup()
    ad_boost_dialog()
    zoom_plane()
