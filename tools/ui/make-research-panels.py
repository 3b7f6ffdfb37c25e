#!/usr/bin/env python3
"""Writes the panel templates of the research screens (assets/ui/Research):
the research screen, the card draw, the three card looks, the researched
list and the research boost offer.

They build on the shared pieces of assets/ui/Shared and the palette, with
the helpers of the economy pages; run it again after changing the layout:

    python3 tools/ui/make-research-panels.py
"""
import importlib.util
import os

_here = os.path.dirname(__file__)
_spec = importlib.util.spec_from_file_location("economy", os.path.join(_here, "make-economy-pages.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)

node, place, stretch, rt = ui.node, ui.place, ui.stretch, ui.rt
text, image, panel_bk, card, primary, cost_button, slider, ref = (
    ui.text, ui.image, ui.panel_bk, ui.card, ui.primary, ui.cost_button, ui.slider, ui.ref)

FOLDER = "Research"
CARD_W, CARD_H = 300, 440
TIERS = [  # tier, button, slider, count, icon, title, card face
    ("Silver", "SilverResearchBtn", "SliverSlider", "SliverNum", "ResearchSilver", "白银研究", "CardFaceSilver"),
    ("Gold", "GoldResearchBtn", "GoldSlider", "GoldNum", "ResearchGold", "黄金研究", "CardFaceGold"),
    ("Diamond", "DiamondResearchBtn", "DiamondSlider", "DiamondNum", "Diamond", "钻石研究", "CardFaceDiamond"),
]


def full_screen(name, components, children):
    # An opaque page over the main screen (the top bar hides while it shows).
    bk = {"type": "Image", "fields": {"sprite": "BkGround", "raycastTarget": True}}
    return {"name": name, "transform": rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            "components": [bk] + components, "children": children}


def header(title, icon):
    return card("Header", [0, -40], [1040, 150], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        image("HeaderIcon", icon, [-440, 0], [100, 100]),
        text("HeaderTitle", title, 54, [-150, 0], [460, 80], "MiddleLeft", "$ink", True),
        {"name": "ReturnBtn", "use": "ReturnButton",
         "transform": {"fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-80, 0]}}},
    ])


# ---------------------------------------------------------------- research screen

def tier_card(i, tier):
    key, btn, sld, num, icon, title, _ = tier
    y = -430 - i * 380
    kids = [
        image(key + "Icon", icon, [-430, 60], [110, 110]),
        text(key + "Title", title, 46, [-150, 90], [360, 70], "MiddleLeft", "$ink", True),
        text(key + "Hint", "从三张研究卡中选择一张", 30, [-150, 36], [360, 50], "MiddleLeft", "$inkSoft"),
    ]
    progress = [
        text("ProgressCaption", "研究进度", 30, [-400, 0], [140, 50], "MiddleLeft", "$inkSoft"),
        slider(sld, [-90, 0], [420, 34]),
        text(num, "0/0", 32, [170, 0], [150, 50], "MiddleLeft", "$ink", True),
    ]
    # The locked diamond tier keeps this caption until it opens.
    button = cost_button(btn, "未解锁" if key == "Diamond" else "", [330, 30], [320, 120], icon="ResearchPoint",
                         size=40)
    if key == "Diamond":
        kids.append(node("DiamondUnLockState", place([0, -80], [1000, 80]), None, progress))
        kids.append(node("DiamondLockState", place([0, -80], [1000, 80]), None, [
            panel_bk("LockBk", [-140, 0], [640, 76], "$lockedSoft"),
            image("LockIcon", "Locked", [-420, 0], [60, 60]),
            text("LockBattleConditionText", "", 32, [-110, 0], [520, 60], "MiddleLeft", "$inkSoft", True),
        ], active=False))
    else:
        kids.append(node(key + "Progress", place([0, -80], [1000, 80]), None, progress))
    kids.append(button)
    return card(key + "Research", [0, y], [1040, 340], anchor=[0.5, 1], pivot=[0.5, 1], children=kids)


def research_panel():
    pool = card("PointPool", [0, -210], [1040, 200], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        image("PointIcon", "ResearchPoint", [-440, 20], [110, 110]),
        text("ResearchPoint", "", 44, [-40, 50], [680, 64], "MiddleLeft", "$brandDark", True),
        text("ResearchPointLimit", "", 32, [-190, -10], [380, 50], "MiddleLeft", "$ink"),
        text("ResearchSpeed", "", 32, [190, -10], [380, 50], "MiddleLeft", "$ink"),
        text("ResearchCardNum", "", 32, [-40, -62], [680, 50], "MiddleLeft", "$inkSoft"),
    ])
    tiers = [tier_card(i, t) for i, t in enumerate(TIERS)]
    # It shakes turned: one picture of its own size with a soft edge, not nine slices.
    boost = node("ResearchAdBoostBtn", place([250, 130], [460, 130], anchor=[0.5, 0]), [
        {"type": "Image", "fields": {"sprite": "TurnedButton", "color": "$accent"}},
        {"type": "Button"}], [
        image("Icon", "Video", [-170, 0], [76, 76]),
        text("ResearchAdTmp", "看视频加速研究", 36, [40, 0], [340, 80], "MiddleCenter", "$ink", True),
        text("AdBoostLastTimeTmp", "", 44, [40, 0], [340, 80], "MiddleCenter", "$ink", True, active=False),
    ])
    already = primary("ResearchAlready", "已研究", [-250, 130], [460, 130], 44, anchor=[0.5, 0],
                      children=[image("Icon", "ResearchBooks", [-160, 0], [76, 76])])
    children = [header("研究所", "Research"), pool] + tiers + [already, boost]
    d = "DiamondResearch/"
    fields = {
        "diamondUnLockState": ref(d + "DiamondUnLockState"),
        "diamondLockState": ref(d + "DiamondLockState"),
        "lockBattleConditionText": ref(d + "DiamondLockState/LockBattleConditionText", "Text"),
    }
    for key, btn, *_ in TIERS:
        fields[key + "Img"] = ref("%sResearch/%s/Icon" % (key, btn))
        fields[key + "ResearchTmp"] = ref("%sResearch/%s/Label" % (key, btn), "Text")
    ui.write(FOLDER, "ResearchPanel", full_screen("ResearchPanel", [{"type": "ResearchPanel", "fields": fields}],
                                                  children))


# ---------------------------------------------------------------- cards

def research_card(n, face):
    kids = [
        text("CardTitleTmp", "", 36, [0, 150], [270, 60], "MiddleCenter", "$ink", True),
        # The longest descriptions (the set bonuses) take three lines: the
        # picture leaves them the room down to the button.
        image("BuffImg", "Research", [0, 55], [120, 120]),
        text("CardDescribeTmp", "", 27, [0, -77], [264, 136], "UpperCenter", "$ink"),
        primary("SelectBtn", "选择", [0, -180], [220, 70], 34),
        panel_bk("BkNumImg", [0, -180], [170, 60], "$white@C0", active=False),
        text("CardTimes", "", 34, [0, -180], [170, 56], "MiddleCenter", "$brandDark", True, active=False),
        image("CardBack", "CardBack", [0, 0], [CARD_W, CARD_H], aspect=False, active=False),
    ]
    fields = {
        "CardTitleTmp": ref("CardTitleTmp", "Text"), "CardDescribeTmp": ref("CardDescribeTmp", "Text"),
        "CardTimes": ref("CardTimes", "Text"), "selectButton": ref("SelectBtn", "Button"),
        "buffImg": ref("BuffImg", "Image"), "BkNumImg": ref("BkNumImg", "Image"), "cardBack": ref("CardBack"),
        "buffAtlas1": "buffAtlas1", "buffAtlas2": "buffAtlas2", "buffAtlas3": "buffAtlas3",
        "buffAtlas4": "buffAtlas4",
    }
    root = {"name": "ResearchCard%d" % n, "transform": rt(sizeDelta=[CARD_W, CARD_H]),
            "components": [{"type": "Image", "fields": {"sprite": face, "raycastTarget": False}},
                           {"type": "ResearchCard", "fields": fields}],
            "children": kids}
    ui.write(FOLDER, "ResearchCard%d" % n, root)


# ---------------------------------------------------------------- the draw

def research_choose():
    slots, rerolls = [], []
    for i in range(3):
        x = -340 + i * 340
        slots.append(node("CardSlot%d" % (i + 1), place([x, 120], [CARD_W, CARD_H])))
        rerolls.append(primary("RefreshBtn%d" % (i + 1), "刷新", [x, -200], [240, 90], 36, color="$accent",
                               children=[image("Icon", "Reroll", [-80, 0], [56, 56])]))
        rerolls[-1]["children"][0]["transform"] = {"fields": {"offsetMin": [70, 0]}}
    children = [
        node("Shade", stretch(), [{"type": "Image", "fields": {"color": "$overlay"}}]),
        # The title and its hint sit over the tier cards beneath: an opaque
        # band keeps their texts from showing through.
        panel_bk("ChooseTitleBand", [0, 465], [960, 220], "$brandDark"),
        text("ChooseTitle", "选择一项研究", 60, [0, 510], [900, 90], "MiddleCenter", "$white", True),
        text("ChooseHint", "每个卡位可以刷新一次", 34, [0, 430], [900, 60], "MiddleCenter", "$cream"),
    ] + slots + rerolls
    fields = {"cardParents": [ref("CardSlot%d" % (i + 1), "Transform") for i in range(3)],
              "refreshButtons": [ref("RefreshBtn%d" % (i + 1), "Button") for i in range(3)],
              "researchCard1Prefab": "ResearchCard1", "researchCard2Prefab": "ResearchCard2",
              "researchCard3Prefab": "ResearchCard3"}
    root = {"name": "ResearchChoose", "transform": rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            "components": [{"type": "CanvasGroup"}, {"type": "ResearchChoose", "fields": fields}],
            "children": children}
    ui.write(FOLDER, "ResearchChoose", root)


# ---------------------------------------------------------------- researched list

def tab(name, label, x, on):
    bk = {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                      "color": "$card"}}
    toggle = {"type": "Toggle", "fields": {"isOn": on, "transition": "None",
                                           "group": {"$ref": "Tabs", "$component": "ToggleGroup"},
                                           "graphic": {"$ref": "Tabs/%s/Checkmark" % name, "$component": "Image"}}}
    return node(name, place([x, 0], [320, 100]), [bk, toggle], [
        node("Checkmark", stretch(), [{"type": "Image", "fields": {
            "sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced", "color": "$brand",
            "raycastTarget": False}}]),
        text("Label", label, 40, [0, 0], [300, 80], "MiddleCenter", "$ink", True),
    ])


def researched_list():
    tabs = node("Tabs", place([0, -230], [1040, 100], anchor=[0.5, 1], pivot=[0.5, 1]),
                [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}],
                [tab("SilverLable", "白银", -350, True), tab("GoldLable", "黄金", 0, False),
                 tab("DiamondLable", "钻石", 350, False)])
    title = card("TierBar", [0, -350], [1040, 110], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        text("ResearchTitleTmp", "", 44, [-200, 0], [560, 70], "MiddleLeft", "$brandDark", True),
        text("ResearchCardNum", "", 36, [320, 0], [320, 60], "MiddleRight", "$ink", True),
    ])
    content = node("Content", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                                 sizeDelta=[0, 0]),
                   [{"type": "GridLayoutGroup", "fields": {"cellSize": [CARD_W, CARD_H], "spacing": [36, 36],
                                                           "padding": [18, 18, 24, 60],
                                                           "constraint": "FixedColumnCount", "constraintCount": 3,
                                                           "childAlignment": "UpperCenter"}},
                    {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])
    scroll = node("ResearchCardScroll", stretch(20, 40, 20, 480),
                  [{"type": "ScrollRect", "fields": {"content": ref("ResearchCardScroll/Viewport/Content",
                                                                     "RectTransform"),
                                                      "viewport": ref("ResearchCardScroll/Viewport",
                                                                      "RectTransform"),
                                                      "horizontal": False, "vertical": True,
                                                      "movementType": "Clamped", "inertia": False}}],
                  [node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}},
                                                {"type": "RectMask2D"}], [content])])
    root = full_screen("ResearchedList", [{"type": "UIWaveAnimation"},
                                          {"type": "ResearchedList", "fields": {
                                              "waveAnimation": ref("", "UIWaveAnimation")}}],
                       [header("已研究", "ResearchBooks"), tabs, title, scroll])
    ui.write(FOLDER, "ResearchedList", root)


# ---------------------------------------------------------------- boost offer

def ad_boost_dialog():
    content = [
        image("BoostPicture", "Rocket", [0, 180], [200, 200]),
        text("ResearchAdDescribe", "", 38, [0, 20], [820, 60], "MiddleCenter", "$ink", True),
        text("ResearchAdLastTime", "", 34, [0, -50], [820, 60], "MiddleCenter", "$inkSoft"),
        node("ConfirmBtn", place([0, -190], [460, 120]), None, [
            ui.label_child("免费加速", 44, rect={"offsetMin": [80, 0]}),
            image("AdIconImg", "Video", [-150, 0], [70, 70]),
            image("AdCardIconImg", "AdCard", [-150, 0], [70, 70], active=False),
        ], use="PrimaryButton"),
    ]
    c = "Frame/Content/"
    fields = {"researchAdDescribe": ref(c + "ResearchAdDescribe", "Text"),
              "researchAdLastTime": ref(c + "ResearchAdLastTime", "Text"),
              "adCardIconImg": ref(c + "ConfirmBtn/AdCardIconImg"), "adIconImg": ref(c + "ConfirmBtn/AdIconImg"),
              "confirmBtn": ref(c + "ConfirmBtn", "Button"), "closeBtn": ref("Frame/CloseBtn", "Button")}
    ui.dialog("ResearchAdBoost", FOLDER, "研究加速", [900, 760], content, fields)


if __name__ == "__main__":
    research_panel()
    for n, tier in enumerate(TIERS, 1):
        research_card(n, tier[6])
    research_choose()
    researched_list()
    ad_boost_dialog()
